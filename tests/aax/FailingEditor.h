#pragma once

#include <exception>
#include <utility>

namespace vexla::aaxtest
{
// What asking the processor for its editor throws; null while an editor can be made.
extern std::exception_ptr editorFailure;

// While it lives, the processor's editor cannot be made: asking for one throws the failure.
class EditorFailure
{
public:
    explicit EditorFailure(std::exception_ptr failure) { editorFailure = std::move(failure); }
    ~EditorFailure() { editorFailure = nullptr; }

    EditorFailure(const EditorFailure&) = delete;
    EditorFailure& operator=(const EditorFailure&) = delete;
};
} // namespace vexla::aaxtest
