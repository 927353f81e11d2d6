/*
 * Raises a dozen failure classes of the game one after another and checks that each can be caught
 * as std::exception and still returns the exact text it was built with. A table pairs a class name
 * with a lambda that throws it, and a single loop runs every row through the same try block.
 */
#include "core/exceptions/GameExceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace QueloHospitalMobile;

TEST(FailureClasses, CarryTheTextTheyWereMadeWith) {
    struct Case {
        const char* name;
        std::function<void()> raise;
    };
    const std::string text = "Invalid entry ID! lab";
    // The lambdas hold text by reference, so text has to be declared before the table and outlive
    // it.
    const std::vector<Case> cases = {
        {"CoreException", [&] { throw CoreException(text); }},
        {"EncryptionException", [&] { throw EncryptionException(text); }},
        {"CheatException", [&] { throw Exception::CheatException(text); }},
        {"GeneralErrorException", [&] { throw Exception::GeneralErrorException(text); }},
        {"HospitalException", [&] { throw Exception::HospitalException(text); }},
        {"InitialisationException", [&] { throw Exception::InitialisationException(text); }},
        {"NPCException", [&] { throw Exception::NPCException(text); }},
        {"PrototypesException", [&] { throw Exception::PrototypesException(text); }},
        {"RoomEntryException", [&] { throw Exception::RoomEntryException(text); }},
        {"RoomPrefabException", [&] { throw Exception::RoomPrefabException(text); }},
        {"UIException", [&] { throw Exception::UIException(text); }},
        {"UpdateFailedException", [&] { throw Exception::UpdateFailedException(text); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.raise();
            // FAIL returns from the test body, so the rows after a silent one are not run.
            FAIL() << "nothing was raised";
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), text);
        }
    }
}

}  // namespace
