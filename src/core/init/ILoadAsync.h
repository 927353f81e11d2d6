#pragma once

namespace QueloHospitalMobile::Core {

/// A loader polled frame by frame during start-up: `Load` starts (or keeps) it going, `Check`
/// hands its results on once it is done.
class ILoadAsync {
public:
    virtual ~ILoadAsync() = default;

    [[nodiscard]] virtual bool Done() const = 0;
    [[nodiscard]] virtual bool Checked() const = 0;
    virtual void Load() = 0;
    virtual void Check() = 0;
};

}  // namespace QueloHospitalMobile::Core
