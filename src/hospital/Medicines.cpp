#include "hospital/Medicines.h"

#include "core/prototypes/Constants.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

#include <vector>

namespace QueloHospitalMobile::Medicine {

namespace {
constexpr const char* kSaveKey = "Medicines";
constexpr const char* kInitialMedicine = "med_general_medical_practice";
}  // namespace

Medicines& Medicines::Instance() {
    static Medicines instance;
    return instance;
}

void Medicines::Reset() {
    stock.clear();
    isLoaded = false;
    isSaved = false;
}

void Medicines::Load() {
    if (isLoaded) {
        return;
    }
    auto* store = SaveHandler::Module();
    const std::string text =
        store != nullptr ? store->Get<std::string>(kSaveKey, std::string()) : std::string();
    if (!text.empty()) {
        try {
            const Engine::JsonValue record = Engine::Json::Parse(text, kSaveKey);
            for (const auto& entry : record.at("data")) {
                stock[{entry.at("id").get<std::string>(), entry.at("quality").get<int>()}] +=
                    entry.at("amount").get<int>();
            }
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[Medicines.Load : the saved stock is unreadable] ") +
                               e.what());
        }
    }
    isLoaded = true;
    isSaved = true;
}

void Medicines::Save() {
    auto* store = SaveHandler::Module();
    if (!isLoaded || store == nullptr) {
        return;
    }
    Engine::JsonValue data = Engine::JsonValue::array();
    for (const auto& [key, amount] : stock) {
        data.push_back({{"id", key.first}, {"quality", key.second}, {"amount", amount}});
    }
    store->Set<std::string>(kSaveKey, Engine::Json::Dump(Engine::JsonValue{{"data", data}}));
    isSaved = true;
}

void Medicines::SetInitialAmount() {
    const auto& constants = Prototype::Constants::Instance();
    std::vector<std::pair<int, int>> amounts;
    for (const auto& quality : Prototype::Prototypes::Instance().MedicineQualities()) {
        const int value = quality->Value();
        amounts.emplace_back(
            value, static_cast<int>(constants.Get("InitialMedicines" + std::to_string(value))));
    }
    for (const auto& [quality, amount] : amounts) {
        stock[{kInitialMedicine, quality}] += amount;
    }
    isSaved = false;
    Save();
}

int Medicines::CollectedCount() const {
    int count = 0;
    for (const auto& [key, amount] : stock) {
        count += amount;
    }
    return count;
}

int Medicines::Amount(const std::string& medicine, int quality) const {
    const auto it = stock.find({medicine, quality});
    return it == stock.end() ? 0 : it->second;
}

}  // namespace QueloHospitalMobile::Medicine
