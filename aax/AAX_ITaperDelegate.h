#pragma once

// Maps a parameter's real values to the host's normalized range 0 to 1 and back.
class AAX_ITaperDelegateBase
{
public:
    virtual ~AAX_ITaperDelegateBase() = default;
};

template <typename T>
class AAX_ITaperDelegate : public AAX_ITaperDelegateBase
{
public:
    // A new delegate of the same kind and range, owned by the caller.
    virtual AAX_ITaperDelegate* Copy() const = 0;
    virtual T GetMaximum() const = 0;
    virtual T GetMinimum() const = 0;
    virtual T Constrain(T value) const = 0;
    virtual T NormalizedToReal(double normalized) const = 0;
    virtual double RealToNormalized(T value) const = 0;
};
