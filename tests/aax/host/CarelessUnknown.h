#pragma once

#include "HostGuid.h"
#include "HostObject.h"

namespace vexla::aaxhost
{
// A host unknown that answers every query against the object model's rule, in one of two ways:
// a refusal that still writes a pointer (to a stray object of its own, without adding a
// reference), or a success that hands out no pointer. A library that keeps an interface only when
// it is granted with a pointer never calls, adds to or releases the stray object.
class CarelessUnknown : public HostObject
{
public:
    enum class Answer
    {
        refuseWritingPointer,
        grantNull
    };

    explicit CarelessUnknown(Answer answer);

    void* unknown() { return this; }
    const HostObject& stray() const { return mStray; }

private:
    class Stray : public HostObject
    {
    public:
        Stray();

    private:
        static const void* const table[];
    };

    static int32_t queryInterface(CarelessUnknown* self, const Guid* id, void** out);

    static const void* const table[];

    Answer mAnswer;
    Stray mStray;
};
} // namespace vexla::aaxhost
