#pragma once

#include "core/init/ILoadAsync.h"

#include <vector>

namespace QueloHospitalMobile::Core {

/// The loaders the game controller polls while it is loading. Loaders are not owned.
class LoadingController {
public:
    /// Adds a loader unless it is already listed.
    void Add(ILoadAsync* load);
    void LoadAll();
    void CheckAll();
    /// Every loader reports done (true with none).
    [[nodiscard]] bool Done() const;
    /// Every loader reports checked (true with none).
    [[nodiscard]] bool Checked() const;

private:
    std::vector<ILoadAsync*> toLoad;
};

}  // namespace QueloHospitalMobile::Core
