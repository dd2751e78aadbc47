#include "OrvSlider.h"

#include <locale>
#include <sstream>

namespace
{
constexpr int hoverBubbleTimeoutMs = 2000;
}

OrvSlider::OrvSlider()
{
    setPopupMenuEnabled (true);
    setPopupDisplayEnabled (false, true, nullptr, hoverBubbleTimeoutMs);
}

OrvSlider::~OrvSlider()
{
    // Lets a knob be destroyed safely while its skin still exists, whatever its owner does.
    setLookAndFeel (nullptr);
}

juce::String OrvSlider::getTextFromValue (double value)
{
    // Rounding through float drops the noise digits a double would show (0.1, not 0.1000000015).
    std::ostringstream text;
    text.imbue (std::locale::classic());
    text << static_cast<double> (static_cast<float> (value));
    return text.str();
}
