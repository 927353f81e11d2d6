/*
 * Tests that the module registry keys a module by the type named at registration and by nothing
 * else the object happens to be. A single stub class implements five module interfaces with
 * trivial bodies, so a registry that searched by inheritance would answer for all five and be
 * caught. The typed test registers that stub under one interface at a time and asks for all of
 * them; the last test registers it under its own class instead. The registry is static and shared,
 * so it is emptied before and after each test.
 */
#include "aux_modules/formula_evaluator/IFormulaEvaluatorModule.h"
#include "aux_modules/styles/IStyleModule.h"
#include "commerce/coupons/ICouponModule.h"
#include "commerce/payment/IPaymentModule.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "ui/notifications/INotificationModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::Core::ModuleManager;
using Orvane::Modules::Coupons::ICouponModule;
using Orvane::Modules::FormulaEvaluator::IFormulaEvaluatorModule;
using Orvane::Modules::Notifications::INotificationModule;
using Orvane::Modules::Notifications::NotificationErrorHandler;
using Orvane::Modules::Notifications::OrvaneNotification;
using Orvane::Modules::Payment::AndroidStore;
using Orvane::Modules::Payment::IPaymentModule;
using Orvane::Modules::Payment::PaymentCallback;
using Orvane::Modules::Payment::PaymentErrorCallback;
using Orvane::Modules::Payment::PaymentItem;
using Orvane::Modules::Payment::PaymentPurchaseCallback;
using Orvane::Modules::Payment::StoreProduct;
using Orvane::Modules::Styles::IStyleModule;

// One object that is all five modules at once; it counts how often the registry disposes it.
class AllModules final : public IPaymentModule,
                         public ICouponModule,
                         public INotificationModule,
                         public IStyleModule,
                         public IFormulaEvaluatorModule {
public:
    // Counted rather than flagged, so that a test can tell one call from two.
    void OnRegister() override { ++registered; }
    void OnGameInitialized() override {}
    void Dispose() override { ++disposed; }

    Engine::Connection AddOnError(PaymentErrorCallback) override { return {}; }
    void RemoveOnError(Engine::Connection&) override {}
    Engine::Connection AddOnPurchase(PaymentPurchaseCallback) override { return {}; }
    void RemoveOnPurchase(Engine::Connection&) override {}
    Engine::Connection AddOnPaymentInitialized(PaymentCallback) override { return {}; }
    void RemoveOnPaymentInitialized(Engine::Connection&) override {}
    Engine::Connection AddOnPaymentSuccessfully(PaymentPurchaseCallback) override { return {}; }
    void RemoveOnPaymentSuccessfully(Engine::Connection&) override {}
    Engine::Connection AddOnProductRestored(PaymentPurchaseCallback) override { return {}; }
    void RemoveOnProductRestored(Engine::Connection&) override {}
    Engine::Connection AddOnUserCanceled(PaymentCallback) override { return {}; }
    void RemoveOnUserCanceled(Engine::Connection&) override {}
    bool IsInitialized() const override { return false; }
    void Initialize() override {}
    void SetPaymentItems(const std::vector<PaymentItem>&) override {}
    std::vector<PaymentItem> GetPaymentItems() const override { return {}; }
    const StoreProduct* GetProduct(const std::string&) const override { return nullptr; }
    float GetPricePerCoin() const override { return 0; }
    float GetPricePerPremium() const override { return 0; }
    double GetPricePerIngameUnit(const PaymentItem&) const override { return 0; }
    double GetPricePer100IngameUnit(const PaymentItem&) const override { return 0; }
    void Purchase(const std::string&) override {}
    void RestorePurchases() override {}
    void SetPlayerId(std::int64_t) override {}
    void SetPaymentUrl(const std::string&) override {}
    void SetAndroidStore(AndroidStore) override {}
    void SetGameId(int) override {}
    void SetServerId(int) override {}
    std::string GetLocalizedCurrencySymbol() const override { return {}; }
    void SetTransactionAsFinished(const StoreProduct&) override {}

    void OpenCouponInputWindow() override {}
    void StartCouponChecking() override {}
    // The co_return makes this a coroutine that ends at once; without it the function would run
    // off its end with no Routine returned.
    Engine::Routine CheckCoupon() override { co_return; }

    Engine::Connection AddErrorHandler(NotificationErrorHandler) override { return {}; }
    void RemoveErrorHandler(Engine::Connection&) override {}
    void ScheduleLocalNotification(const OrvaneNotification&) override {}
    void CancelLocalNotification(const OrvaneNotification&) override {}
    void CancelAllLocalNotifications() override {}
    void ClearAllNotifications() override {}

    void ApplyStyleOnSceneObject(const std::string&, Engine::SceneObject&, bool) override {}

    bool InitializedDefault() const override { return false; }
    double Evaluate(const std::string&) override { return 0; }
    void InitializeDefaultFunctionsAndConstants() override {}
    void AddFunction(const std::string&, const std::string&,
                     const std::vector<std::string>&) override {}
    void AddFunctionsFromFile(const std::vector<std::string>&, char, char) override {}
    void AddConstant(const std::string&, double) override {}
    void AddConstantsFromFile(const std::vector<std::string>&, char) override {}
    bool ContainsFunction(const std::string&) const override { return false; }
    bool ContainsConstant(const std::string&) const override { return false; }

    int registered = 0;
    int disposed = 0;
};

/// Which of the five interfaces the registry answers for.
std::vector<bool> Answered() {
    // The order matches the type list below. Tests compare the whole vector or count its true
    // values, so a new interface needs a line here and a longer vector in those comparisons.
    return {ModuleManager::GetModule<IPaymentModule>() != nullptr,
            ModuleManager::GetModule<ICouponModule>() != nullptr,
            ModuleManager::GetModule<INotificationModule>() != nullptr,
            ModuleManager::GetModule<IStyleModule>() != nullptr,
            ModuleManager::GetModule<IFormulaEvaluatorModule>() != nullptr};
}

// The interface under test is the template argument, so one test body runs once for each of the
// five.
template <class Interface>
class ModuleInterfaceTest : public ::testing::Test {
protected:
    // Modules left by an earlier test in the same process would answer here and spoil the counts.
    void SetUp() override { ModuleManager::UnregisterAllModules(); }
    void TearDown() override { ModuleManager::UnregisterAllModules(); }
};

using Interfaces = ::testing::Types<IPaymentModule, ICouponModule, INotificationModule,
                                    IStyleModule, IFormulaEvaluatorModule>;
// Ties the type list to the fixture; it has to come before the first TYPED_TEST that uses the
// fixture.
TYPED_TEST_SUITE(ModuleInterfaceTest, Interfaces);

TYPED_TEST(ModuleInterfaceTest, TheModuleStandsUnderThatInterfaceAlone) {
    // Fixes the starting state: if an interface answered already, the count of one further down
    // would prove nothing.
    EXPECT_EQ(Answered(), std::vector<bool>(5, false));
    auto module = std::make_shared<AllModules>();
    // The key is the template argument, not the type of the pointer passed in, which is AllModules
    // here.
    ModuleManager::RegisterModule<TypeParam>(module);
    EXPECT_EQ(module->registered, 1);
    TypeParam* found = ModuleManager::GetModule<TypeParam>();
    // With several bases the interface part may sit at another address than the object itself, so
    // the expected pointer is converted to the interface before the comparison.
    EXPECT_EQ(found, static_cast<TypeParam*>(module.get()));
    const std::vector<bool> answered = Answered();
    EXPECT_EQ(std::count(answered.begin(), answered.end(), true), 1)
        << "the other four interfaces it implements are not keys";
    // The object's own class is not a key either, because the registration named the interface.
    EXPECT_EQ(ModuleManager::GetModule<AllModules>(), nullptr);

    ModuleManager::UnregisterModule<TypeParam>();
    // The test's shared pointer keeps the object alive past its removal, so the counter can still
    // be read.
    EXPECT_EQ(module->disposed, 1);
    EXPECT_EQ(ModuleManager::GetModule<TypeParam>(), nullptr);
}

TEST(ModuleInterfaces, UnderItsClassAModuleIsNoneOfItsInterfaces) {
    // A plain test has no fixture to empty the registry for it, so it does this itself at both
    // ends.
    ModuleManager::UnregisterAllModules();
    // This form makes the object itself and hands back a plain pointer that owns nothing, so the
    // pointer must not be followed once the modules are unregistered.
    AllModules* made = ModuleManager::RegisterModule<AllModules>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ModuleManager::GetModule<AllModules>(), made);
    // The reverse of the typed test: registered by class, the object is found under none of the
    // interfaces it implements.
    EXPECT_EQ(Answered(), std::vector<bool>(5, false));
    ModuleManager::UnregisterAllModules();
    EXPECT_EQ(ModuleManager::GetModule<AllModules>(), nullptr);
}

}  // namespace
