/*
 * Drives a store purchase from the package list to a confirmed transaction and reports the steps
 * as events. SetPaymentItems comes first, then Initialize, whose answer arrives in OnInitialized;
 * after that Purchase hands over to the store, ProcessPurchase receives the delivery, and the
 * ServerPaymentRequest coroutine asks the payment server for a verdict. The ready flag, the
 * store's products and the package list are shared by all module instances, while the player, the
 * server settings and the running purchase belong to one instance. The player id must be set
 * before a purchase is started or delivered, because both paths refuse an id of 0.
 */
#include "commerce/payment/PaymentModule.h"

#include "commerce/payment/CurrencyList.h"
#include "commerce/payment/PaymentService.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Time.h"
#include "engine/web/WebRequest.h"
#include "foundation/modules/Encryption/CryptoHelper.h"
#include "platform/IAnalytics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Orvane::Modules::Payment {

namespace {

// What the store told this run; class-wide like the store itself.
bool storeInitialized = false;
// GetProduct returns pointers into this vector, so refilling or clearing it invalidates pointers
// that callers still hold.
std::vector<StoreProduct> storeProducts;
// Order matters: the first package is the reference for the price per premium unit and for the
// currency symbol.
std::vector<PaymentItem> paymentItems;
// Defined after the variables above because statics of one source file are initialised in order,
// so they exist by the time the reset is registered.
const Engine::JoinReset joined([] { PaymentModule::ResetStore(); });

// The size test comes first because std::equal would otherwise read past the end of a shorter b.
// The casts are needed because std::tolower is undefined for negative char values, which non-ASCII
// bytes can have. "ok" matches "OK", "OKAY" does not.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Copies the store's description into the module's own type. The transaction id and receipt are
// not part of it; ProcessPurchase fills them in for a delivered purchase.
StoreProduct FromStore(const Platform::StoreProductInfo& info) {
    StoreProduct product;
    product.Id = info.id;
    product.StoreSpecificId = info.storeSpecificId;
    product.Type = info.type;
    product.LocalizedTitle = info.localizedTitle;
    product.LocalizedPrice = info.localizedPrice;
    product.LocalizedPriceString = info.localizedPriceString;
    product.IsoCurrencyCode = info.isoCurrencyCode;
    product.AvailableToPurchase = info.availableToPurchase;
    // Worked out from the package list at the moment of conversion, so later changes to that list
    // do not reach products already converted. ProcessPurchase sends no confirmation for a product
    // without a definition.
    product.HasDefinition =
        std::any_of(paymentItems.begin(), paymentItems.end(),
                    [&](const PaymentItem& i) { return i.PackageId == info.id; });
    return product;
}

// Rounds to two decimals, halves away from zero: 0.00998 becomes 0.998, then 1, then 0.01.
double Round2(double value) {
    return std::round(value * 100.0) / 100.0;
}

}  // namespace

// The package list goes too, so Initialize reports "No payment config!" until SetPaymentItems has
// been called again.
void PaymentModule::ResetStore() {
    storeInitialized = false;
    storeProducts.clear();
    paymentItems.clear();
}

void PaymentModule::OnRegister() {
    listener = std::make_unique<StoreListener>(*this);
}

void PaymentModule::Dispose() {
    if (listener != nullptr) {
        // The store was given a reference to the listener in Initialize, so it has to let go
        // before the object is freed.
        Platform::IInAppPurchases::Current().Release(*listener);
        listener.reset();
    }
    onError.Clear();
    onPurchase.Clear();
    onPaymentInitialized.Clear();
    onPaymentSuccessfully.Clear();
    onProductRestored.Clear();
    onUserCanceled.Clear();
}

void PaymentModule::OnDestroy() {
    // Null here means Dispose has already released the listener. Otherwise the object itself is
    // freed with the module's members.
    if (listener != nullptr) {
        Platform::IInAppPurchases::Current().Release(*listener);
    }
}

Engine::Connection PaymentModule::AddOnError(PaymentErrorCallback callback) {
    return onError.Add(std::move(callback));
}
Engine::Connection PaymentModule::AddOnPurchase(PaymentPurchaseCallback callback) {
    return onPurchase.Add(std::move(callback));
}
Engine::Connection PaymentModule::AddOnPaymentInitialized(PaymentCallback callback) {
    return onPaymentInitialized.Add(std::move(callback));
}
Engine::Connection PaymentModule::AddOnPaymentSuccessfully(PaymentPurchaseCallback callback) {
    return onPaymentSuccessfully.Add(std::move(callback));
}
Engine::Connection PaymentModule::AddOnProductRestored(PaymentPurchaseCallback callback) {
    return onProductRestored.Add(std::move(callback));
}
Engine::Connection PaymentModule::AddOnUserCanceled(PaymentCallback callback) {
    return onUserCanceled.Add(std::move(callback));
}

bool PaymentModule::IsInitialized() const {
    return storeInitialized;
}

// Pairs the error log with the error event. Paths that want a milder log level, such as
// OnInitializeFailed, log for themselves and raise the event directly.
void PaymentModule::Fail(const std::string& message) {
    Engine::Log::Error(message);
    onError.Raise(message);
}

void PaymentModule::StopInitializeTimeout() {
    if (checkInitializedRoutine) {
        StopRoutine(*checkInitializedRoutine);
        // Dropping the handle makes a second call do nothing instead of stopping a routine that
        // has already ended.
        checkInitializedRoutine.reset();
    }
}

void PaymentModule::Initialize() {
    Engine::Log::Info("Initializing..");
    StopInitializeTimeout();
    // A store that is already up is announced again at once, inside this call, so handlers must be
    // subscribed before Initialize is called.
    if (IsInitialized()) {
        onPaymentInitialized.Raise();
        return;
    }
    if (paymentItems.empty()) {
        Engine::Log::Warning("No payment config!");
        onError.Raise(std::string("No payment config!"));
        return;
    }
    try {
        purchasingModuleMade = true;
        std::vector<Platform::ProductDefinition> catalogue;
        for (const auto& item : paymentItems) {
            // A package without an id cannot be requested from the store, but it stays in the
            // package list and can still be its first entry.
            if (!item.PackageId.empty()) {
                catalogue.push_back({item.PackageId, item.Type});
            }
        }
        // Initialize may run again after a failure; the check keeps a single pause subscription
        // across those runs.
        if (!pauseConnection.Connected()) {
            pauseConnection = Engine::Application::PauseChanged().Add([this](bool paused) {
                if (paused) {
                    // Not started again: a later answer of the store still completes.
                    StopInitializeTimeout();
                }
            });
        }
        // The timeout starts before the store is asked. If the store reported a failure within the
        // call below, a timeout started afterwards would run on and report a second error.
        checkInitializedRoutine = StartRoutine(CheckIfInitializingFailed());
        // Dispose drops the listener, so one is made again for a module that is initialised after
        // that.
        if (listener == nullptr) {
            listener = std::make_unique<StoreListener>(*this);
        }
        Platform::IInAppPurchases::Current().Initialize(*listener, std::move(catalogue));
    } catch (const std::exception& e) {
        onError.Raise(std::string(e.what()));
    }
}

// Adds up frame times until kInitializeTimeout is reached; at a steady 0.02 seconds a frame that
// is about 500 frames. Running out does not lock the module: the ready flag is still false, so a
// late OnInitialized is accepted.
Engine::Routine PaymentModule::CheckIfInitializingFailed() {
    float timer = 0.0f;
    while (!IsInitialized()) {
        co_await Engine::WaitForEndOfFrame{};
        // The store may have answered during the wait. Without this second look, a success in the
        // last frame could be reported as a timeout.
        if (IsInitialized()) {
            break;
        }
        timer += Engine::Time::DeltaTime();
        if (timer >= kInitializeTimeout) {
            // OnInitializeFailed calls StopInitializeTimeout, which would stop this very routine
            // while it is running if the handle were still set.
            checkInitializedRoutine.reset();
            OnInitializeFailed(Platform::InitializationFailureReason::AppNotKnown);
            co_return;
        }
    }
}

void PaymentModule::OnInitialized(const std::vector<Platform::StoreProductInfo>& products) {
    // A repeated answer is ignored, which also keeps product pointers already handed out valid.
    if (IsInitialized()) {
        return;
    }
    storeProducts.clear();
    for (const auto& info : products) {
        storeProducts.push_back(FromStore(info));
    }
    // Set before the event is raised, so that handlers can already call GetProduct and Purchase.
    storeInitialized = true;
    StopInitializeTimeout();
    Engine::Log::Info("Payment successfully initialized. Controller: " +
                      Platform::IInAppPurchases::Current().PlatformName() +
                      ", Extensions: " + std::to_string(storeProducts.size()) + " products");
    onPaymentInitialized.Raise();
}

void PaymentModule::OnInitializeFailed(Platform::InitializationFailureReason reason) {
    StopInitializeTimeout();
    const std::string name = Platform::ReasonName(reason);
    Engine::Log::Warning(name);
    onError.Raise(name);
}

// Replaces the whole list but does not ask the store again. The catalogue is built from it in
// Initialize, so packages set later are not requested from the store by this call.
void PaymentModule::SetPaymentItems(const std::vector<PaymentItem>& items) {
    paymentItems = items;
}

std::vector<PaymentItem> PaymentModule::GetPaymentItems() const {
    // An early call is only logged; the list is returned either way because it does not depend on
    // the store.
    if (!IsInitialized()) {
        Engine::Log::Warning("Payment not yet initialized");
    }
    return paymentItems;
}

const StoreProduct* PaymentModule::GetProduct(const std::string& packageId) const {
    if (!IsInitialized()) {
        return nullptr;
    }
    const auto found = std::find_if(storeProducts.begin(), storeProducts.end(),
                                    [&](const StoreProduct& p) { return p.Id == packageId; });
    // The pointer refers into the shared product list and is not the caller's to delete. Copy the
    // product to keep it beyond a store reset.
    return found != storeProducts.end() ? &*found : nullptr;
}

const StoreProduct* PaymentModule::GetFirstPaymentItem() const {
    if (!IsInitialized()) {
        Engine::Log::Info("Payment not initialzed yet! Cannot return price per coin");
        return nullptr;
    }
    // An empty list turns into a lookup of an empty id, because front() on an empty vector is
    // undefined.
    const std::string id = paymentItems.empty() ? std::string() : paymentItems.front().PackageId;
    const auto* product = GetProduct(id);
    if (product == nullptr) {
        Engine::Log::Info("Product with id " + id + " not found! Cannot return price per coin");
    }
    return product;
}

// Uses the first package's Value without its bonus. A price of 4.99 for a value of 100 gives
// 0.0499, rounded to 0.05. An unready store, an unknown product or a value of 0 gives 0, so 0
// means "no price" to the caller.
float PaymentModule::GetPricePerPremium() const {
    const auto* product = GetFirstPaymentItem();
    if (product == nullptr || paymentItems.empty() || paymentItems.front().Value == 0) {
        return 0.0f;
    }
    return static_cast<float>(Round2(product->LocalizedPrice / paymentItems.front().Value));
}

// Looks up the product of the given package, not of the first one, and does not round: 4.99 for
// 1000 units gives 0.00499.
double PaymentModule::GetPricePerIngameUnit(const PaymentItem& refItem) const {
    const auto* product = GetProduct(refItem.PackageId);
    if (product == nullptr || refItem.IngameCurrency == 0) {
        return 0.0;
    }
    return product->LocalizedPrice / refItem.IngameCurrency;
}

double PaymentModule::GetPricePer100IngameUnit(const PaymentItem& refItem) const {
    const auto* product = GetProduct(refItem.PackageId);
    if (product == nullptr || refItem.IngameCurrency == 0) {
        return 0.0;
    }
    // Dividing by a hundredth of the amount gives the price of 100 units: for 1000 units, 4.99 /
    // 10 is 0.499.
    return product->LocalizedPrice / (refItem.IngameCurrency * 0.01);
}

std::string PaymentModule::GetLocalizedCurrencySymbol() const {
    const auto* product = GetFirstPaymentItem();
    // Empty means that no product could be found yet; a product with an unlisted currency gives
    // the lookup's "missing" instead.
    return product != nullptr ? CurrencyList::GetSymbol(product->IsoCurrencyCode) : std::string();
}

void PaymentModule::SetPlayerId(std::int64_t id) {
    playerId = id;
    Engine::Prefs::SetString("Payment_PlayerId", std::to_string(id));
}

int PaymentModule::PaymentMethod() const {
    return PaymentMethodCode(Platform::IInAppPurchases::Current().PlatformName(),
                             currentAndroidStore);
}

void PaymentModule::Purchase(const std::string& packageId) {
    if (!IsInitialized()) {
        Fail("Purchasing item '" + packageId + "' failed! Purchasing not yet initialized!");
        return;
    }
    try {
        if (playerId == 0) {
            // This does not reach the caller: the catch at the end of the method turns it into an
            // error event.
            throw std::logic_error(
                "Player ID was not set! Check the module documentation for further "
                "informations!");
        }
        // One purchase at a time, because ProcessPurchase takes a delivery for this run's purchase
        // by the mere presence of this field.
        if (productPurchaseInProgress) {
            Fail("A purchase is already in process!");
            return;
        }
        const auto* product = GetProduct(packageId);
        if (product == nullptr || !product->AvailableToPurchase) {
            Fail("Purchasing item '" + packageId + "' failed! Product not available!");
            return;
        }
        // Stored before the store is called, so that an answer arriving within that call already
        // finds it. It is a copy and does not depend on the shared product list.
        productPurchaseInProgress = *product;
        Engine::Log::Info("Purchasing product asynchronously: '" + product->Id + "'");
        Platform::IInAppPurchases::Current().InitiatePurchase(product->Id);
    } catch (const std::exception& e) {
        Fail("Purchasing item '" + packageId + "' failed! Error: " + e.what());
    }
}

void PaymentModule::OnPurchaseFailed(const Platform::StoreProductInfo& product,
                                     Platform::PurchaseFailureReason reason) {
    const std::string name = Platform::ReasonName(reason);
    Engine::Log::Info("Purchase failed. Reason " + name);
    // Cleared before the events, so a handler may start the next purchase straight away. A
    // cancellation by the user has its own event and does not count as an error.
    productPurchaseInProgress.reset();
    if (reason == Platform::PurchaseFailureReason::UserCancelled) {
        onUserCanceled.Raise();
    } else {
        onError.Raise(name + " \nProductID was: " + product.id);
    }
}

void PaymentModule::ProcessPurchase(const Platform::StorePurchase& purchase) {
    try {
        StoreProduct delivered = FromStore(purchase.product);
        delivered.TransactionId = purchase.transactionId;
        delivered.Receipt = purchase.receipt;
        const bool ofThisRun = productPurchaseInProgress.has_value();
        if (!ofThisRun) {
            // A delivery that was not started here is compared with the last such one. If the
            // store delivers the same transaction again, no second confirmation is started for it.
            if (productPendingInProgress &&
                EqualsIgnoringCase(productPendingInProgress->TransactionId,
                                   delivered.TransactionId)) {
                Engine::Log::Warning("Duplicate pendings");
                return;
            }
            productPendingInProgress = delivered;
        } else {
            // The transaction the store opened for the purchase this run started.
            productPurchaseInProgress->TransactionId = delivered.TransactionId;
            productPurchaseInProgress->Receipt = delivered.Receipt;
        }
        Engine::Log::Info("Purchase in progress " + delivered.TransactionId);
        // The server needs a product id and a receipt to judge, and the product must be one of the
        // configured packages. If one of these is lacking, no request goes out and the transaction
        // is not finished.
        if (delivered.HasDefinition && !delivered.Id.empty() && !delivered.Receipt.empty()) {
            const std::string receipt = delivered.Receipt;
            currentPaymentRoutine = StartRoutine(ServerPaymentRequest(delivered, receipt));
            // Raised once the store has delivered and before the server has judged, so it is no
            // proof of payment. Purchases left over from earlier get no such event, but can still
            // end in onPaymentSuccessfully.
            if (ofThisRun) {
                onPurchase.Raise(delivered);
            }
        } else {
            currentPaymentRoutine.reset();
            onError.Raise(std::string("Product purchase failed! Please contact our support team."));
        }
    } catch (const std::exception& e) {
        // An exception ends here rather than passing into the store's callback, so the listener
        // still answers pending.
        Engine::Log::Warning(e.what());
    }
}

void PaymentModule::ReportServerError(const std::string& message) {
    Fail("Payment server responded with an error mesage: " + message);
}

// Both arguments are taken by value because the coroutine outlives its caller: ProcessPurchase
// passes locals that are gone once this routine waits and control returns there.
Engine::Routine PaymentModule::ServerPaymentRequest(StoreProduct product, std::string shopReceipt) {
    // Tells overlapping confirmations apart. If number 1 is still waiting when number 2 starts,
    // the counter stands at 2; number 1 then ends without clearing the handle, which belongs to
    // number 2.
    const std::uint64_t serial = ++confirmations;
    const auto finishedRoutine = [this, serial] {
        if (serial == confirmations) {
            currentPaymentRoutine.reset();
        }
    };
    // Purchase makes the same check, but a delivery the store makes by itself does not pass
    // through Purchase.
    if (playerId == 0) {
        finishedRoutine();
        Fail("Player Id may not be 0!");
        co_return;
    }
    const PaymentSecrets secrets = PaymentSecrets::FromSettings();
    if (!secrets.Complete()) {
        // Nothing can be signed: the transaction stays open for a later start.
        finishedRoutine();
        Fail("Payment service signing texts are not set; purchase " + product.TransactionId +
             " stays open");
        co_return;
    }
    PaymentRequest request;
    request.playerId = playerId;
    request.gameId = gameId;
    request.serverId = serverId;
    try {
        request.paymentMethod = PaymentMethod();
    } catch (const std::exception& e) {
        finishedRoutine();
        Fail(std::string("Payment method unknown: ") + e.what());
        co_return;
    }
    request.productId = product.Id;
    request.nonce = Crypto::CryptoHelper::GetRandomString(16);
    request.receipt = std::move(shopReceipt);
    // Made once: the retry sends the same nonce and signature.
    const auto form = RequestForm(request, secrets, serverUrl);

    int sends = 0;
    std::unique_ptr<Engine::WebRequest> answer;
    bool transportFailed = false;
    // Sends at most twice. After a first failure sends is 1, so the loop waits and goes round
    // again; after a second it is 2, and the loop ends after one more wait. An answer that gets
    // through leaves the loop at once, whatever it says.
    while (true) {
        ++sends;
        answer = Engine::WebRequest::PostForm(serverUrl, form);
        answer->SetTimeout(30.0);
        Engine::Log::Info("Contacting Orvane payment server because of purchase with id " +
                          product.TransactionId + "...try #" + std::to_string(sends));
        answer->Send();
        // The wait condition holds a bare pointer. That works because answer lives in the
        // coroutine's frame and is not replaced before the wait is over.
        Engine::WebRequest* pending = answer.get();
        co_await Engine::WaitUntil{[pending] { return pending->IsDone(); }};
        transportFailed = answer->GetResult() != Engine::WebRequest::Result::Success;
        if (!transportFailed) {
            break;
        }
        Engine::Log::Error("Got a WWW error (" + answer->Error() +
                           ") when contacting Orvane payment server. Params: " + EncodedForm(form));
        co_await Engine::WaitForSeconds{kRetryDelay};
        if (sends < 2) {
            continue;
        }
        break;
    }
    // Called before the outcome is reported, so that handlers find RequestIsPending false unless a
    // newer confirmation is running.
    finishedRoutine();
    const std::string body = answer->Text();
    Engine::Log::Info("Orvane payment server response was: " + body);
    if (transportFailed) {
        Fail("Giving up. Got a WWW error (" + answer->Error() +
             ") when contacting Orvane payment server. Package for player " +
             std::to_string(playerId) + " was " + product.Id + ". Tried it " +
             std::to_string(sends) + " times.");
        co_return;
    }
    std::string error;
    const auto verdict = ReadServerResponse(body, error);
    if (!verdict) {
        Engine::Log::Warning("Exception was thrown " + error);
        // Only a verdict that answers this very request is acted on: a bare text is refused.
        ReportServerError(body);
        co_return;
    }
    // Checked before the result is read, so an "OK" that belongs to another request finishes
    // nothing.
    if (!AnswersRequest(*verdict, request, secrets)) {
        ReportServerError("the answer does not belong to purchase " + product.TransactionId);
        co_return;
    }
    if (EqualsIgnoringCase(verdict->Result, "OK")) {
        // Finished before the event, so a handler of the success can already start another
        // purchase.
        SetTransactionAsFinished(product);
        Engine::Log::Info("Payment server says that the purchase was successful.");
        onPaymentSuccessfully.Raise(product);
    } else if (EqualsIgnoringCase(verdict->ErrorCode, "P-M-1") ||
               EqualsIgnoringCase(verdict->ErrorCode, "P-M-3")) {
        Engine::Log::Warning("User already purchased item with transactionId " +
                             product.TransactionId);
        // The server already knows this transaction, so it is closed without a success event.
        // Types other than consumables are announced as restored, while a consumable gets no
        // event.
        SetTransactionAsFinished(product);
        if (product.Type != ProductType::Consumable) {
            onProductRestored.Raise(product);
        }
    } else if (EqualsIgnoringCase(verdict->ErrorCode, "P-MA-4")) {
        Engine::Log::Error(
            "TransactionID is wrong. Client is forced to finish this purchase. TransactionID: " +
            product.TransactionId);
        // Closed in the store and still reported as an error. Other error codes go to the last
        // branch, which leaves the transaction open.
        SetTransactionAsFinished(product);
        ReportServerError(verdict->Message);
    } else {
        ReportServerError(verdict->Message);
    }
}

void PaymentModule::SetTransactionAsFinished(const StoreProduct& product) {
    // The store is told by transaction id, so the product must be one delivered through
    // ProcessPurchase; FromStore alone does not set that id.
    Platform::IInAppPurchases::Current().ConfirmPendingPurchase(product.TransactionId);
    auto& analytics = Platform::IAnalytics::Current();
    analytics.SetUserId(std::to_string(playerId));
    analytics.Transaction(product.Id, product.LocalizedPrice, product.IsoCurrencyCode);
    // Lets Purchase accept the next order.
    productPurchaseInProgress.reset();
}

void PaymentModule::RestorePurchases() {
    if (!IsInitialized()) {
        Engine::Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    auto& store = Platform::IInAppPurchases::Current();
    if (!store.CanRestore()) {
        Engine::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " +
                          store.PlatformName());
        return;
    }
    Engine::Log::Info("RestorePurchases started ...");
    // The callback captures nothing, so it does not depend on the module still existing when the
    // store answers. Its result is logged and raises no event.
    store.RestoreTransactions([](bool result) {
        Engine::Log::Info(std::string("RestorePurchases continuing: ") +
                          (result ? "True" : "False") +
                          ". If no further messages, no purchases available to restore.");
    });
}

}  // namespace Orvane::Modules::Payment
