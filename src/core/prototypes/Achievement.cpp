/*
 * Fills an achievement tier from its table record and turns the reward columns into a credit on
 * demand.
 */
#include "core/prototypes/Achievement.h"

#include "core/prototypes/RecordReader.h"
#include "foundation/StringExtension.h"

namespace QueloHospitalMobile::Prototype {

const ::Price& Achievement::Reward() const {
    // Read has to come before the first call: the credit is fixed then, and a later Read would not
    // change it.
    if (!reward) {
        reward.emplace(StringExtension::ToCurrency(rewardType), static_cast<float>(rewardAmount),
                       true);
    }
    return *reward;
}

void Achievement::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("tier", tier);
    reader.Field("condition", condition);
    reader.Field("conditionAmount", conditionAmount);
    reader.Field("rewardType", rewardType);
    reader.Field("rewardAmount", rewardAmount);
}

}  // namespace QueloHospitalMobile::Prototype
