#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "ui/news/NewsAnswer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Image;
class Sprite;
class Template;
class Text;
class WebRequest;
}  // namespace Engine

namespace NewsModule {

/// The news popup after Play: it fetches this game's news from the news service, shows them as
/// pages (heading, text, picture, optional link) laid out for the window's orientation, pages
/// through them, opens the link in the browser, closes, and stays away for the rest of the day
/// when its toggle is on. Without news, or when anything fails, it removes itself without ever
/// showing; while invisible it takes no taps.
class NewsModule : public Engine::Component {
public:
    static constexpr int width = 768;
    static constexpr int height = 1024;
    static constexpr std::string_view url =
        "/orv_partner/public/index.php?module=API&controller=GameNews&action=getNews&game={0}&"
        "language={1}&hash={2}";
    static constexpr int pureGameId = 113;
    static constexpr std::string_view kDontShowKey = "news_dontshowagain";
    static constexpr std::string_view kPortrait = "Prefabs/NewsPortrait";
    static constexpr std::string_view kLandscape = "Prefabs/NewsLandscape";
    static constexpr double kTimeoutSeconds = 10.0;

    NewsModule();
    ~NewsModule() override;

    /// Lower-case hexadecimal MD5 of the text's UTF-8 bytes.
    [[nodiscard]] static std::string MD5Hash(std::string_view text);
    /// The request's address for the settings' base address, salt and language ("de", "en").
    [[nodiscard]] static std::string Address(std::string_view base, std::string_view salt,
                                             std::string_view language);

    void SetItem(int index);
    void OnClickedNext() { SetItem(currentItem + 1); }
    void OnClickedPrevious() { SetItem(currentItem - 1); }
    void OnClickedHref();
    void OnClickedClose();

    [[nodiscard]] const std::vector<NewsItem>& Items() const { return items; }
    [[nodiscard]] int CurrentItem() const { return currentItem; }
    /// The popup shows (its canvas group's alpha is 1).
    [[nodiscard]] bool IsVisible() const;
    /// The picture shown, or none.
    [[nodiscard]] const std::shared_ptr<Engine::Sprite>& Picture() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Initialize(const Engine::Template& popup);
    void FindInteractables();
    void Remove(const std::string& warning);
    void SetVisible(bool visible);
    void SetContent(const NewsItem& item);
    void SetHref(const std::string& label, const std::string& address);
    Engine::Routine LoadNews(std::string address);
    Engine::Routine LoadSprite(int index, std::string address);

    std::vector<NewsItem> items;
    int currentItem = 0;
    std::string currentUrl;
    std::unique_ptr<Engine::WebRequest> request;
    std::unique_ptr<Engine::WebRequest> pictureRequest;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> head;
    Engine::Ref<Engine::Text> body;
    Engine::Ref<Engine::SceneObject> popup;
    bool removing = false;
};

}  // namespace NewsModule
