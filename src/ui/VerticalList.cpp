/*
 * Keeps rows in lists, lays them out and, in the vertical list, builds them as the player scrolls
 * towards them. A change to the rows goes through `Changed`, which raises `OnContentChanged`; the
 * handler added in `RowList::OnCreate` then calls the list's own `ReplaceItems`. In the vertical
 * list that runs `Layout` and then `MakeRowsInView`, which takes waiting rows through `MakeNext`
 * and lays out again. `Layout` also records the spans that `TellRowsInView` searches before
 * drawing. The references in `items` can go dead, so loops over the rows test each one.
 */
#include "ui/VerticalList.h"

#include "engine/anim/Animator.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/ComponentExtensions.h"

#include <algorithm>
#include <cstdint>

namespace QueloHospitalMobile::UI {

namespace {

constexpr float kTopMargin = 10.0f;
constexpr float kRealHeightExtra = 25.0f;

using Rows = std::vector<Engine::Ref<UIItem>>;

Rows::iterator Find(Rows& rows, const UIItem& item) {
    return std::find_if(rows.begin(), rows.end(),
                        [&](const Engine::Ref<UIItem>& r) { return r.Get() == &item; });
}

bool AppendRow(Rows& rows, UIItem& item, UIItem& list) {
    if (Find(rows, item) != rows.end()) {
        return false;
    }
    // Dead references are dropped only here, so until the next new row `items.size()` can be
    // larger than `Count()`.
    std::erase_if(rows, [](const Engine::Ref<UIItem>& r) { return !r; });
    rows.emplace_back(&item);
    item.GetSceneObject().SetParent(&list.GetSceneObject(), false);
    return true;
}

float RowHeight(const UIItem& row) {
    // A row that reports 80 takes 105 in the list; a row without the interface takes its plain
    // widget height.
    if (const auto* real = dynamic_cast<const IRealHeightRow*>(&row)) {
        return real->GetRealHeight() + kRealHeightExtra;
    }
    return row.Height();
}

}  // namespace

void RowList::OnCreate() {
    UIItem::OnCreate();
    Listen(OnContentChanged, [this](UIItem& trigger) { ReplaceItems(trigger); });
    // Called directly, because changes made before the handler above was added could not reach it.
    ReplaceItems(*this);
}

void RowList::Add(UIItem& item) {
    // Comes before the row is appended: in a vertical list it makes the waiting rows first, so the
    // new one lands after them.
    BeforeAdd();
    if (Append(item)) {
        Changed();
    }
}

bool RowList::Append(UIItem& item) {
    return AppendRow(items, item, *this);
}

void RowList::Remove(UIItem& item) {
    const auto it = Find(items, item);
    if (it == items.end()) {
        return;
    }
    // The reference goes before `Changed`, so the layout no longer counts the row although its
    // object lives on until the end of the frame.
    items.erase(it);
    Engine::Destroy(&item.GetSceneObject());
    Changed();
}

void RowList::Clear() {
    // Stands before the empty test, so a vertical list drops its waiting rows even when none has
    // been made yet.
    OnCleared();
    if (items.empty()) {
        return;
    }
    for (const auto& ref : items) {
        if (UIItem* row = ref.Get()) {
            if (clearAtOnce) {
                Engine::DestroyImmediate(&row->GetSceneObject());
            } else {
                Engine::Destroy(&row->GetSceneObject());
            }
        }
    }
    items.clear();
    Changed();
}

void RowList::Changed() {
    if (batches > 0) {
        changedInBatch = true;
        return;
    }
    OnContentChanged.Raise(*this);
}

RowList::Batch::Batch(RowList& list) : list(&list) {
    ++list.batches;
}

RowList::Batch::~Batch() {
    RowList* held = list.Get();
    // Batches nest by count: with two alive, the first to end takes the count from 2 to 1 and
    // returns, and the second takes it to 0 and raises the event if anything changed. A list
    // destroyed in the meantime gives null and is left alone.
    if (held == nullptr || --held->batches > 0 || !held->changedInBatch) {
        return;
    }
    // Reset before raising, or a handler that opens and closes a batch without changing anything
    // would raise the event again.
    held->changedInBatch = false;
    held->OnContentChanged.Raise(*held);
}

std::size_t RowList::Count() const {
    return static_cast<std::size_t>(std::count_if(
        items.begin(), items.end(), [](const Engine::Ref<UIItem>& r) { return bool(r); }));
}

void VerticalList::ReplaceItems(UIItem& /*trigger*/) {
    // Uses the flag as the previous run left it. The first row after an empty list is laid out
    // with the list's top in view; the flag then turns false, so a second row keeps the top where
    // it is.
    Layout(/*keepTop=*/!fromTop);
    fromTop = Count() == 0 && WaitingCount() == 0;
    MakeRowsInView();
}

void VerticalList::Layout(bool keepTop) {
    auto* rect = RectTransform();
    if (rect == nullptr) {
        return;
    }
    const float width = Width();
    madeBottom = kTopMargin;
    if (Count() == 0 && WaitingCount() == 0) {
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, 0.0f);
        return;
    }
    float top = kTopMargin;
    float total = 0.0f;
    spans.clear();
    anySighted = false;
    // After a new layout an index may stand for another row, so what was told by index no longer
    // holds and the next telling covers every span.
    spansTold = false;
    for (const auto& ref : items) {
        UIItem* row = ref.Get();
        if (row == nullptr) {
            continue;
        }
        // The place is the row's middle, measured down from the list's top: a first row of 40 lies
        // at -(10 + 20) = -30, and a second of 60 at -(50 + 30) = -80.
        const float h = RowHeight(*row);
        // Rows above a change keep their places; only those that move are laid out again.
        const Engine::Vector2 place{0.0f, -(top + h / 2.0f)};
        if (row->Position() != place) {
            row->SetPosition(place);
        }
        auto* sighted = dynamic_cast<IInViewRow*>(row);
        anySighted = anySighted || sighted != nullptr;
        spans.push_back({top, top + h, Engine::Ref<UIItem>(row), sighted});
        top += h;
        total += h;
    }
    madeBottom = top;
    // Waiting rows have no place yet but count with their kind's height: two made rows of 40 and
    // three waiting ones of 40 give a total of 200.
    for (std::size_t i = nextWaiting; i < waiting.size(); ++i) {
        total += kinds[waiting[i].kind].height;
    }
    // Must be read before the size changes. With a centred pivot, y = -100 and a height of 200 put
    // the top at 0; when the list grows to 260, y becomes 0 - 130 = -130 and the top has not
    // moved.
    const float oldTop = Position().y + rect->SizeDelta().y / 2.0f;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({width, total});
    SetPosition({5.0f, (keepTop ? oldTop : 0.0f) - total / 2.0f});
    // The canvases are brought up to date once a frame: a dialog filling its list with many
    // rows in one frame does not lay out the whole interface again for every row.
    const std::int64_t frame = Engine::Time::FrameCount();
    if (frame != canvasesUpdatedInFrame) {
        canvasesUpdatedInFrame = frame;
        Engine::Canvas::ForceUpdateCanvases();
    }
}

void VerticalList::SnapToItem(UIItem& item) {
    const auto it = Find(items, item);
    if (it == items.end() || item.IsFocused()) {
        return;
    }
    const auto index = static_cast<float>(it - items.begin());
    const auto count = static_cast<float>(items.size());
    float y = 0.0f;
    if (dynamic_cast<const IRealHeightRow*>(&item) != nullptr) {
        y = item.GetTransform().Position().y;
    } else {
        // The row's share of the list is measured from the middle: the third of ten rows, in a
        // list 1000 high and itself 100 high, gives 1000 * (0.2 - 0.5) + 50 = -250.
        y = Height() * (index / count - 0.5f) + item.Height() / 2.0f;
        if (auto* animated = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                &item, "img_BackgroundAnimated")) {
            animated->GetSceneObject().SetActive(true);
            if (auto* animator = item.GetSceneObject().GetComponent<Engine::Animator>()) {
                animator->SetEnabled(true);
            }
        }
    }
    SetPosition({5.0f, y});
    for (const auto& ref : items) {
        if (UIItem* row = ref.Get()) {
            row->SetIsFocused(false);
        }
    }
    item.SetIsFocused(true);
}

void VerticalList::AddLater(std::string_view kind, Maker make) {
    std::size_t k = 0;
    while (k < kinds.size() && kinds[k].name != kind) {
        ++k;
    }
    if (k == kinds.size()) {
        kinds.push_back({std::string(kind), 0.0f, false});
    }
    if (kinds[k].known) {
        waiting.push_back({std::move(make), k});
        Changed();
        return;
    }
    // The first row of a kind is made at once: its height stands for the others'.
    MakeAllRows();
    waiting.push_back({std::move(make), k});
    // A row that was left out or has no height leaves its kind unknown, so the next row of that
    // kind is made at once as well.
    if (const float height = MakeNext(); height > 0.0f) {
        kinds[k].height = height;
        kinds[k].known = true;
    }
    Changed();
}

void VerticalList::MakeRows(std::size_t count) {
    bool made = false;
    // A row that is left out does not raise `items.size()`, so another is taken in its place: with
    // 4 rows in the list and a `count` of 6, the loop runs until two have joined or none waits.
    while (WaitingCount() > 0 && items.size() < count) {
        (void)MakeNext();
        made = true;
    }
    if (made) {
        Layout(true);
    }
}

float VerticalList::MakeNext() {
    // Needs at least one waiting row. The maker is moved out and the queue advanced before it
    // runs, so it may add to or clear the queue without touching the function being called.
    Maker make = std::move(waiting[nextWaiting].make);
    if (++nextWaiting == waiting.size()) {
        waiting.clear();
        nextWaiting = 0;
    }
    // A row made here joins the list without a layout of its own; the caller lays out once.
    struct Making {
        // While the flag is set, `BeforeAdd` and `MakeRowsInView` make nothing, so a maker that
        // changes the list does not start on the waiting rows itself. The destructor also resets
        // the flag when the maker throws.
        explicit Making(bool& flag) : flag(flag) { flag = true; }
        ~Making() { flag = false; }
        Making(const Making&) = delete;
        Making& operator=(const Making&) = delete;
        bool& flag;
    } guard(making);
    const std::uint32_t fill = clears;
    UIItem* row = make();
    // A different count means the maker cleared the list while it ran. Its row is destroyed
    // instead of appended, and the 0 tells the caller that there is no height to use.
    if (row != nullptr && fill != clears) {
        Engine::Destroy(&row->GetSceneObject());
        return 0.0f;
    }
    if (row == nullptr || !Append(*row)) {
        return 0.0f;
    }
    return RowHeight(*row);
}

void VerticalList::BeforeAdd() {
    if (!making) {
        MakeAllRows();
    }
}

void VerticalList::OnCleared() {
    ++clears;
    waiting.clear();
    nextWaiting = 0;
    // Another fill may show the same kind at another height (unfolded on another tab).
    kinds.clear();
}

bool VerticalList::Window(float& depth, float& height) const {
    auto* view = scroll.Get();
    if (view == nullptr) {
        return false;
    }
    auto* port = view->Viewport();
    auto* mine = RectTransform();
    if (port == nullptr || mine == nullptr) {
        return false;
    }
    // Both edges are converted into the list's own space, so scrolling is already included. With
    // the list's top at 500 and the view from 100 to 400, the height is 300 and the depth 500 -
    // 100 = 400.
    const auto corners = port->GetWorldCorners();
    const float bottom = mine->WorldToLocal(corners[0]).y;
    height = mine->WorldToLocal(corners[1]).y - bottom;
    depth = mine->GetRect().YMax() - bottom;
    return height > 0.0f;
}

void VerticalList::MakeRowsInView() {
    if (WaitingCount() == 0 || making) {
        return;
    }
    if (scroll.Get() == nullptr) {
        scroll = GetSceneObject().GetComponentInParent<Engine::ScrollRect>();
    }
    float depth = 0.0f;
    float height = 0.0f;
    if (!Window(depth, height)) {
        // Without a view to scroll in every row is in sight.
        MakeAllRows();
        return;
    }
    // A view's height more than is in sight: a fling shows no row before it is made.
    const float wanted = depth + height;
    bool made = false;
    // With a depth of 400 and a height of 300, rows are made until their bottom reaches 700. A row
    // that is left out adds 0, and the loop goes on to the next.
    while (WaitingCount() > 0 && madeBottom < wanted) {
        madeBottom += MakeNext();
        made = true;
    }
    // Lays out directly, without raising `OnContentChanged`, whose handler would come back here
    // through `ReplaceItems`.
    if (made) {
        Layout(true);
    }
}

void VerticalList::OnLateUpdate() {
    // Scrolling changes no row and so raises no event; this check in every late update is what
    // makes rows as they come near.
    MakeRowsInView();
}

void VerticalList::OnCreate() {
    RowList::OnCreate();
    // After every update and late update (the scroll view's fling included), before drawing.
    if (auto* loop = Engine::FrameLoop::Current()) {
        beforeDrawing = loop->Layout().Add([this] { TellRowsInView(); });
    }
}

void VerticalList::TellRowsInView() {
    if (!anySighted || !IsAlive() || !GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    if (scroll.Get() == nullptr) {
        scroll = GetSceneObject().GetComponentInParent<Engine::ScrollRect>();
    }
    std::size_t first = 0;
    std::size_t last = spans.size();
    float depth = 0.0f;
    float height = 0.0f;
    if (Window(depth, height)) {
        const float viewTop = depth - height;
        // Both searches rely on the spans running from top to bottom. With rows of 40 from 10 on
        // and a view from 100 to 400, the third row is the first whose bottom passes 100 and the
        // eleventh the first to start at 400 or below, giving [2, 10).
        first = static_cast<std::size_t>(
            std::partition_point(spans.begin(), spans.end(),
                                 [viewTop](const Span& s) { return s.bottom <= viewTop; }) -
            spans.begin());
        last = static_cast<std::size_t>(
            std::partition_point(spans.begin(), spans.end(),
                                 [depth](const Span& s) { return s.top < depth; }) -
            spans.begin());
        last = std::max(first, last);
    }
    if (!spansTold) {
        TellInView(0, spans.size(), first, last);
        spansTold = true;
    } else if (first != inViewFirst || last != inViewLast) {
        // Covers the old and the new range together: going from [2, 10) to [4, 12) tells rows 2
        // and 3 that they left, 10 and 11 that they came, and repeats to 4 to 9 that they are in
        // view.
        TellInView(std::min(first, inViewFirst), std::max(last, inViewLast), first, last);
    }
    inViewFirst = first;
    inViewLast = last;
}

void VerticalList::TellInView(std::size_t from, std::size_t to, std::size_t first,
                              std::size_t last) {
    for (std::size_t i = from; i < to && i < spans.size(); ++i) {
        const Span& span = spans[i];
        if (span.sighted != nullptr && span.row.Get() != nullptr) {
            span.sighted->SetInView(i >= first && i < last);
        }
    }
    // What the rows coming into view wrote is laid out before it is drawn.
    Engine::LayoutRebuilder::RebuildPending();
}

void HorizontalList::ReplaceItems(UIItem& /*trigger*/) {
    auto* rect = RectTransform();
    if (rect == nullptr) {
        return;
    }
    float left = 0.0f;
    float total = 0.0f;
    for (const auto& ref : items) {
        UIItem* row = ref.Get();
        if (row == nullptr) {
            continue;
        }
        const float w = row->Width();
        // Places go by the middle: widths of 40 and 60 give x = 20 and x = 70. Half of each row's
        // own height puts all their tops on one line.
        row->SetPosition({left + w / 2.0f, -row->Height() / 2.0f});
        left += w;
        total += w;
    }
    // Read and then set again unchanged, so only the width follows the rows.
    const float height = Height();
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, total);
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
}

}  // namespace QueloHospitalMobile::UI
