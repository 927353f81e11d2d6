#pragma once

#include "core/controller/GameSceneFixture.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

namespace QueloTest {

/// The scene "Game" played at each case's start: loaded, Play pressed and `settle` frames run.
/// A restart writes the save game out, tears the whole game down and plays again on the same
/// data folder.
class PlayedGameTest : public GameSceneTest {
protected:
    explicit PlayedGameTest(int settle = 1) : settleFrames(settle) {}

    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
    }
    /// Loads the scene, presses Play and runs the settling frames.
    virtual void StartGame() {
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(settleFrames);
    }
    /// Writes the save game out and ends the game, then starts a new harness (no scene yet).
    void EndAndStartHarness() {
        Frames(2);
        SaveHandler::Module()->WaitForWrites();
        EndHarness();
        StartHarness();
    }
    void Restart() {
        EndAndStartHarness();
        StartGame();
    }

private:
    int settleFrames;
};

}  // namespace QueloTest
