/*
 * Counts sign-in requests and answers them in Poll, after the cloud's own answers.
 */
#include "platform/RecordingGamesService.h"

namespace Platform {

void RecordingGamesService::Authenticate(AuthenticateCallback done) {
    ++authenticateCalls;
    pending.push_back(std::move(done));
}

void RecordingGamesService::SignOut() {
    ++signOuts;
    cloud.signedIn = false;
}

void RecordingGamesService::Poll() {
    cloud.Poll();
    auto due = std::move(pending);
    pending.clear();
    for (auto& done : due) {
        // Set before the callback, so IsAuthenticated already shows the new state inside it.
        cloud.signedIn = signInSucceeds;
        if (done) {
            done(signInSucceeds);
        }
    }
}

}  // namespace Platform
