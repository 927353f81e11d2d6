/*
 * Fills a quest goal from its table record, base members first; a member the record lacks keeps
 * the default set in the class.
 */
#include "core/prototypes/QuestGoal.h"

#include "core/prototypes/RecordReader.h"

namespace QueloHospitalMobile::Prototype {

void QuestGoal::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("condition", condition);
    reader.Field("conditionAmount", conditionAmount);
    reader.Field("conditionParameters", conditionParameters);
    reader.Field("rewardAmount", rewardAmount);
    reader.Field("rewardType", rewardType);
}

}  // namespace QueloHospitalMobile::Prototype
