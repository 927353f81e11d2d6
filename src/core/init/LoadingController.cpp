/*
 * Drives a set of asynchronous loaders as one: each call goes to the loaders in the order they
 * were added, and the group counts as done or checked only when each member does.
 */
#include "core/init/LoadingController.h"

#include <algorithm>

namespace QueloHospitalMobile::Core {

void LoadingController::Add(ILoadAsync* load) {
    // Null is dropped here, which lets the loops below dereference each entry untested.
    if (load != nullptr && std::find(toLoad.begin(), toLoad.end(), load) == toLoad.end()) {
        toLoad.push_back(load);
    }
}

void LoadingController::LoadAll() {
    for (ILoadAsync* load : toLoad) {
        load->Load();
    }
}

void LoadingController::CheckAll() {
    for (ILoadAsync* load : toLoad) {
        load->Check();
    }
}

bool LoadingController::Done() const {
    return std::all_of(toLoad.begin(), toLoad.end(), [](const ILoadAsync* l) { return l->Done(); });
}

bool LoadingController::Checked() const {
    return std::all_of(toLoad.begin(), toLoad.end(),
                       [](const ILoadAsync* l) { return l->Checked(); });
}

}  // namespace QueloHospitalMobile::Core
