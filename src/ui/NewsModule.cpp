/*
 * Fetches news items, shows them as pages in a popup made from a template, and handles paging, the
 * link and closing. OnCreate either removes the module or builds the hidden popup and starts
 * LoadNews, which waits for the answer, parses it, fills the first page and only then shows the
 * popup. SetItem changes the page and starts LoadSprite, which may still be waiting when the
 * player turns to another page. The two share pictureRequest and currentItem, by which a late
 * picture is recognised and dropped.
 */
#include "ui/NewsModule.h"

#include "core/prototypes/Offer.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/web/WebRequest.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/Encryption/CryptoHelper.h"
#include "platform/IBrowser.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

namespace NewsModule {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr std::size_t kSaltLength = 14;

// Replaces the first occurrence only; a text without the tag comes back unchanged.
std::string Replace(std::string text, std::string_view tag, std::string_view value) {
    const auto at = text.find(tag);
    if (at != std::string::npos) {
        text.replace(at, tag.size(), value);
    }
    return text;
}

// Spaces, control characters and non-ASCII bytes are refused. The last are caught whether char is
// signed or not: 0xE4 reads as -28 or 228, and both lie outside the range.
bool IsPrintableSalt(std::string_view salt) {
    if (salt.size() != kSaltLength) {
        return false;
    }
    for (const char c : salt) {
        if (c < 0x21 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

bool German() {
    return Engine::Application::GetSystemLanguage() == Engine::SystemLanguage::German;
}

// Takes over the local day count unchanged, without a second time zone conversion, so the text is
// the player's own calendar day. Month 3 and day 5 become "03" and "05".
std::string TodayText() {
    const auto today = std::chrono::floor<std::chrono::days>(Engine::Clock::LocalNow());
    const std::chrono::year_month_day date{std::chrono::sys_days{today.time_since_epoch()}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace

// Defined here because the header only forward-declares WebRequest, and the unique_ptr members
// need the complete type to delete it.
NewsModule::NewsModule() = default;
NewsModule::~NewsModule() = default;

std::string NewsModule::MD5Hash(std::string_view text) {
    return Orvane::Crypto::CryptoHelper::CreateMD5(text);
}

std::string NewsModule::Address(std::string_view base, std::string_view salt,
                                std::string_view language) {
    const std::string id = std::to_string(pureGameId);
    // The hash covers salt, game id and language joined without separators: for "de" that is the
    // salt followed by "113de". The base is added after the placeholders are replaced, so it is
    // not searched for them.
    const std::string hash = MD5Hash(std::string(salt) + id + std::string(language));
    std::string query = Replace(std::string(url), "{0}", id);
    query = Replace(std::move(query), "{1}", language);
    query = Replace(std::move(query), "{2}", hash);
    return std::string(base) + query;
}

void NewsModule::OnCreate() {
    const std::string saved = Engine::Prefs::GetString(kDontShowKey, "");
    if (!saved.empty() && QueloHospitalMobile::Prototype::IsLocalToday(saved)) {
        removing = true;
        Engine::Destroy(&GetSceneObject());
        return;
    }
    const bool test = Engine::Settings::GetBool("newsUseTestService", false);
    const std::string base =
        Engine::Settings::GetString(test ? "newsServiceTestAddress" : "newsServiceAddress", "");
    const std::string salt = Engine::Settings::GetString("newsSalt", "");
    if (base.empty() || !IsPrintableSalt(salt)) {
        Remove("");  // the build has no news service: nothing to ask
        return;
    }
    // A square window counts as portrait. The reference size stays 768 by 1024 either way; only
    // the match factor and the template differ.
    const bool landscape = Engine::Screen::Width() > Engine::Screen::Height();
    if (auto* scaler = GetSceneObject().GetComponent<Engine::CanvasScaler>()) {
        scaler->SetReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
        scaler->SetMatchWidthOrHeight(landscape ? 0.0f : 1.0f);
    }
    auto prefab = PrefabResources::Instance().Get(landscape ? kLandscape : kPortrait);
    if (!prefab.Valid()) {
        Remove("the news popup has no template");
        return;
    }
    Initialize(prefab);
    StartRoutine(LoadNews(Address(base, salt, German() ? "de" : "en")));
}

void NewsModule::OnDestroy() {
    request.reset();
    pictureRequest.reset();
}

// Several paths end here, but only the first call logs and destroys. An empty warning removes the
// module without a log entry.
void NewsModule::Remove(const std::string& warning) {
    if (removing) {
        return;
    }
    removing = true;
    if (!warning.empty()) {
        Engine::Log::Warning("[NewsModule: " + warning + "]");
    }
    Engine::Destroy(&GetSceneObject());
}

void NewsModule::Initialize(const Engine::Template& prefab) {
    auto& object = Engine::Instantiate(prefab, &GetSceneObject());
    std::string name = object.Name();
    if (name.ends_with(kCloneSuffix)) {
        name.resize(name.size() - kCloneSuffix.size());
        object.SetName(name);
    }
    popup = &object;
    // Needs popup to be set, and comes before the request is sent, so the unfilled template is not
    // on view during the download.
    SetVisible(false);
    FindInteractables();
    icon = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(this, "img_Icon");
    head = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(this, "txt_Head");
    body = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(this, "txt_Body");
    if (auto* label =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(this, "Label")) {
        label->SetText(German() ? "Heute nicht mehr anzeigen" : "Don't show again today");
    }
}

void NewsModule::FindInteractables() {
    const std::pair<std::string_view, void (NewsModule::*)()> handlers[] = {
        {"btn_Close", &NewsModule::OnClickedClose},
        {"btn_Href", &NewsModule::OnClickedHref},
        {"btn_Next", &NewsModule::OnClickedNext},
        {"btn_Previous", &NewsModule::OnClickedPrevious}};
    for (auto* button : ComponentExtensions::GetComponentsInAnchestors<Engine::Button>(this)) {
        for (const auto& [name, handler] : handlers) {
            if (button->GetSceneObject().Name() == name) {
                // A copy of the binding: clang 14 cannot capture a structured binding.
                button->onClick.AddListener(*this, [this, call = handler] { (this->*call)(); });
            }
        }
    }
}

// Works through the canvas group and leaves the object active, so a page can be filled while
// hidden. The group must sit on the template's root: without it IsVisible stays false, and the
// link and close handlers ignore presses.
void NewsModule::SetVisible(bool visible) {
    auto* object = popup.Get();
    auto* group = object != nullptr ? object->GetComponent<Engine::CanvasGroup>() : nullptr;
    if (group == nullptr) {
        return;
    }
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
}

bool NewsModule::IsVisible() const {
    auto* object = popup.Get();
    auto* group = object != nullptr ? object->GetComponent<Engine::CanvasGroup>() : nullptr;
    return group != nullptr && group->Alpha() >= 1.0f;
}

const std::shared_ptr<Engine::Sprite>& NewsModule::Picture() const {
    // The method returns a reference, so the empty case needs an object that outlives the call.
    static const std::shared_ptr<Engine::Sprite> none;
    auto* image = icon.Get();
    return image != nullptr ? image->GetSprite() : none;
}

// The address is taken by value because the coroutine may read it again after waiting, when the
// caller's temporary is gone.
Engine::Routine NewsModule::LoadNews(std::string address) {
    request = Engine::WebRequest::Get(address);
    request->SetTimeout(kTimeoutSeconds);
    request->Send();
    co_await Engine::WaitUntil{[this] { return request->IsDone(); }};
    if (request->GetResult() != Engine::WebRequest::Result::Success) {
        Engine::Log::Error("[NewsModule: Error during download(" + request->Error() +
                           ") from path(" + MaskHash(address) + ")]");
        Remove("");
        co_return;
    }
    try {
        items = ReadNews(request->Text());
    } catch (const NewsError& e) {
        request.reset();
        Remove(std::string("the news were refused: ") + e.what());
        co_return;
    }
    request.reset();
    co_await Engine::WaitForNextFrame{};
    if (items.empty()) {
        Remove("");
        co_return;
    }
    // The page is filled before it is shown. Its picture may follow later; the popup does not wait
    // for it.
    SetItem(currentItem);
    SetVisible(true);
}

void NewsModule::SetItem(int index) {
    // Makes Next on the last page and Previous on the first do nothing instead of wrapping. With 3
    // items, index 2 shows "3 / 3" and index 3 returns here.
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return;
    }
    currentItem = index;
    if (auto* pages =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(this, "txt_Pages")) {
        pages->SetText(std::to_string(index + 1) + " / " + std::to_string(items.size()));
    }
    const NewsItem& item = items[static_cast<std::size_t>(index)];
    if (auto* image = icon.Get()) {
        // Cleared at once, so the old picture does not stand beside the new text while the next
        // one loads, fails or does not exist.
        image->SetSprite(nullptr);
    }
    SetContent(item);
    SetHref(item.urlText, item.url);
    pictureRequest.reset();  // a picture still coming belongs to a page no longer shown
    if (!item.imgPath.empty()) {
        StartRoutine(LoadSprite(index, item.imgPath));
    }
}

void NewsModule::SetContent(const NewsItem& item) {
    if (auto* text = head.Get()) {
        text->SetText(item.heading);
    }
    if (auto* text = body.Get()) {
        text->SetText(item.text);
    }
}

void NewsModule::SetHref(const std::string& label, const std::string& address) {
    currentUrl = address;
    // Looked up among the hidden buttons too: a page without a link hid it.
    for (auto* button : ComponentExtensions::GetComponentsInAnchestors<Engine::Button>(this)) {
        if (button->GetSceneObject().Name() == "btn_Href") {
            if (auto* text = ComponentExtensions::GetComponentInAnchestor<Engine::Text>(button)) {
                text->SetText(label);
            }
            // The label text "null" stands for a page without a link. Other labels switch the
            // button back on, since an earlier page may have hidden it.
            button->GetSceneObject().SetActive(label != "null");
        }
    }
}

Engine::Routine NewsModule::LoadSprite(int index, std::string address) {
    // The comparison is case-sensitive. Other schemes and bare paths are only logged, and the page
    // stays without a picture.
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        Engine::Log::Warning("[NewsModule: a picture that is no web address is not loaded]");
        co_return;
    }
    pictureRequest = Engine::WebRequest::Get(address);
    pictureRequest->SetTimeout(kTimeoutSeconds);
    pictureRequest->Send();
    // Identifies this request after the wait. SetItem may have freed it by then, so the pointer is
    // first compared with pictureRequest and dereferenced only if equal; the order of the two
    // tests matters.
    Engine::WebRequest* mine = pictureRequest.get();
    co_await Engine::WaitUntil{
        [this, mine] { return pictureRequest.get() != mine || mine->IsDone(); }};
    if (pictureRequest.get() != mine || index != currentItem) {
        // Leaves pictureRequest alone, as it may already belong to the newer page.
        co_return;  // the page changed meanwhile: its picture is dropped
    }
    if (mine->GetResult() != Engine::WebRequest::Result::Success) {
        Engine::Log::Warning("[NewsModule: no picture (" + mine->Error() + ") from path(" +
                             MaskHash(address) + ")]");
        pictureRequest.reset();
        co_return;
    }
    const auto data = mine->Data();
    // An own copy of the bytes, so the request can be released before the size check and the
    // decoding.
    std::vector<std::uint8_t> bytes(data.begin(), data.end());
    pictureRequest.reset();
    if (bytes.size() > kMaxPictureBytes) {
        Engine::Log::Warning("[NewsModule: a picture larger than 2 MiB is not shown]");
        co_return;
    }
    try {
        auto texture = Engine::Texture::DecodePicture("news", bytes, kMaxPictureSide);
        if (auto* image = icon.Get()) {
            // The sprite spans the whole texture: 640 by 480 pixels give a rectangle of that size
            // from 0, 0. A decoding error goes to the catch below and leaves the icon empty.
            image->SetSprite(std::make_shared<Engine::Sprite>(
                texture,
                Engine::Rect(0.0f, 0.0f, static_cast<float>(texture->Width()),
                             static_cast<float>(texture->Height())),
                Engine::Vector2(0.0f, 0.0f)));
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[NewsModule: the picture is not shown: ") + e.what() +
                             "]");
    }
}

void NewsModule::OnClickedHref() {
    if (!IsVisible() || currentUrl.empty()) {
        return;
    }
    (void)Platform::IBrowser::Current().Open(currentUrl);
}

void NewsModule::OnClickedClose() {
    if (!IsVisible()) {
        return;
    }
    auto* toggle = ComponentExtensions::GetComponentInAnchestor<Engine::Toggle>(this);
    // Stored before the module goes, for OnCreate to find on a later start the same day. With the
    // toggle off, an older entry is left as it is.
    if (toggle != nullptr && toggle->IsOn()) {
        Engine::Prefs::SetString(kDontShowKey, TodayText());
        (void)Engine::Prefs::Save();
    }
    Remove("");
}

}  // namespace NewsModule
