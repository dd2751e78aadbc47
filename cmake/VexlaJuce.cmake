# JUCE's modules are compiled once per kind of binary, into static libraries, and our own
# libraries only see their headers and settings. Every translation unit that includes a JUCE
# header must see the same configuration, so all of it lives in vexla_juce_settings.

add_library(vexla_juce_settings INTERFACE)
target_include_directories(vexla_juce_settings INTERFACE "${JUCE_MODULES_DIR}")
target_compile_definitions(vexla_juce_settings INTERFACE
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    JUCE_DSP_USE_STATIC_FFTW=1
    $<IF:$<CONFIG:Debug>,DEBUG=1;_DEBUG=1,NDEBUG=1>)
target_compile_features(vexla_juce_settings INTERFACE cxx_std_17)

# Debian's JUCE uses the system's zlib, libpng and libjpeg instead of its bundled copies,
# without declaring them as module dependencies.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

# The dsp module's FFT runs on FFTW (single precision), linked from its static archive. Debian
# builds that archive as position-independent code, so it links into the plug-in modules as
# well and they need no FFTW package at run time. Its symbols stay local to each binary, so a
# host's own FFTW can never stand in for ours. The module's calls into FFTW are redirected to
# engine/FftwPlans.cpp, which keeps FFTW from allocating while it transforms.
find_library(VEXLA_FFTW3F_ARCHIVE NAMES libfftw3f.a REQUIRED)
add_link_options("LINKER:--exclude-libs,libfftw3f.a")
foreach(call plan_dft_1d plan_dft_r2c_1d plan_dft_c2r_1d destroy_plan execute_dft execute_dft_r2c execute_dft_c2r)
    add_link_options("LINKER:--wrap=fftwf_${call}")
endforeach()
add_library(vexla_fftw_plans OBJECT "${PROJECT_SOURCE_DIR}/engine/FftwPlans.cpp")
target_compile_features(vexla_fftw_plans PRIVATE cxx_std_17)
target_compile_options(vexla_fftw_plans PRIVATE -Wall -Wextra)
set_target_properties(vexla_fftw_plans PROPERTIES CXX_VISIBILITY_PRESET hidden)

# Builds a static library holding the given JUCE modules (and the modules they depend on).
#   vexla_add_juce_library(<name> MODULES <module>... [DEFINITIONS <definition>...])
function(vexla_add_juce_library name)
    cmake_parse_arguments(ARG "" "" "MODULES;DEFINITIONS;SYSTEM_LIBRARIES" ${ARGN})
    add_library(${name} STATIC $<TARGET_OBJECTS:vexla_fftw_plans>)
    set(modules)
    foreach(module IN LISTS ARG_MODULES)
        list(APPEND modules juce::${module})
    endforeach()
    target_link_libraries(${name}
        PRIVATE ${modules}
        PUBLIC vexla_juce_settings juce::juce_recommended_config_flags ZLIB::ZLIB ${ARG_SYSTEM_LIBRARIES}
               "${VEXLA_FFTW3F_ARCHIVE}" m)
    if(ARG_DEFINITIONS)
        target_compile_definitions(${name} PUBLIC ${ARG_DEFINITIONS})
    endif()
    # Consumers need the module headers and the system libraries the modules link, but not the
    # module sources a second time.
    target_include_directories(${name} INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    set_target_properties(${name} PROPERTIES
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
    target_compile_options(${name} PRIVATE -w)
endfunction()

# Audio and DSP only: what the engine's own code may use.
vexla_add_juce_library(vexla_juce_audio MODULES juce_dsp)

# Everything the three deliverables, the editor and the resource generator need. The standalone
# program plays through ALSA or JACK; the framework loads the JACK library when it starts, so
# only its headers are needed here. This library is compiled apart from the plug-in target, so
# the JACK client's name is given here.
vexla_add_juce_library(vexla_juce
    MODULES juce_audio_utils juce_dsp juce_gui_extra
    DEFINITIONS JUCE_JACK=1 "JUCE_JACK_CLIENT_NAME=\"Vexla\""
    SYSTEM_LIBRARIES PNG::PNG JPEG::JPEG)

if(NOT VEXLA_TSAN AND NOT VEXLA_FUZZ)
    # A plug-in host for the integration tests, kept apart from the plug-in's own JUCE.
    vexla_add_juce_library(vexla_juce_host
        MODULES juce_audio_utils juce_dsp juce_gui_extra
        DEFINITIONS JUCE_PLUGINHOST_VST3=1
        SYSTEM_LIBRARIES PNG::PNG JPEG::JPEG)
endif()

# Our own code: warnings on, JUCE's headers and settings visible.
function(vexla_configure_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
