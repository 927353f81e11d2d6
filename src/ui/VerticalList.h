#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "ui/base/UIItem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class ScrollRect;
}

namespace QueloHospitalMobile::UI {

/// A row that reports its own height to a list (a doctor's row, whose content grows); the list
/// gives it 25 more than it reports.
class IRealHeightRow {
public:
    virtual ~IRealHeightRow() = default;
    [[nodiscard]] virtual float GetRealHeight() const = 0;
};

/// A row that shows something changing every frame (a running process's bar and time): it
/// keeps that up to date only while its list shows it. The list tells it before each frame is
/// drawn when it comes into view or leaves it; a row starts in view, and stays so in a list
/// that is in no scroll view or runs outside a frame loop.
class IInViewRow {
public:
    virtual ~IInViewRow() = default;
    virtual void SetInView(bool inView) = 0;
};

/// Rows a list owns the objects of: each change of its rows raises `OnContentChanged`, which lays
/// them out again in the list's own way.
class RowList : public UIItem {
public:
    /// Raised with the list after every change of its rows.
    Engine::Event<UIItem&> OnContentChanged;

    /// Nothing for a row already in the list; otherwise it becomes the last row.
    void Add(UIItem& item);
    /// Nothing for a row not in the list; otherwise its object goes at the end of the frame.
    void Remove(UIItem& item);
    /// Nothing (no event) when empty.
    void Clear();
    [[nodiscard]] std::size_t Count() const;
    /// The layout; `trigger` is not read.
    virtual void ReplaceItems(UIItem& trigger) = 0;

    /// While one lives, the rows' changes raise `OnContentChanged` once, when the last one ends,
    /// instead of once per change: a list filled with many rows is laid out once, not again for
    /// every row added.
    class Batch {
    public:
        explicit Batch(RowList& list);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Engine::Ref<RowList> list;
    };

protected:
    /// `clearAtOnce`: `Clear` destroys the rows' objects at once instead of at the end of the
    /// frame.
    explicit RowList(bool clearAtOnce) : clearAtOnce(clearAtOnce) {}
    void OnCreate() override;
    /// Before a row joins the list.
    virtual void BeforeAdd() {}
    /// After `Clear` emptied the list.
    virtual void OnCleared() {}
    /// A row joins the list's end without a layout of its own; false when it was there.
    bool Append(UIItem& item);

    std::vector<Engine::Ref<UIItem>> items;

    /// Raises `OnContentChanged`, or keeps it for the end of the batch.
    void Changed();

private:
    bool clearAtOnce;
    int batches = 0;
    bool changedInBatch = false;
};

/// The rows of a dialog inside a scroll view, stacked from the top below a margin of 10 without
/// gaps; the list takes their total height. After a change the canvases are brought up to date,
/// at most once a frame. A list filled from empty shows its top; a change to its rows after that
/// (a row folded open, added or removed) keeps its top where the player scrolled it.
///
/// A long list need not make every row at once: rows added with `AddLater` are made, in their
/// order, once they come within a view's height below the scroll view's bottom edge (at the
/// layout and in every frame after), so only what can be seen is built. Until then each takes
/// the height of the first row of its kind, which is made at once: the list is as long as with
/// every row made and scrolls the same.
///
/// Before each frame is drawn the list tells its `IInViewRow` rows whether they are in the
/// scroll view's sight; only the rows whose sight changed are told.
class VerticalList : public RowList {
public:
    /// Makes a waiting row: its object under the list, set up; none leaves it out.
    using Maker = std::function<UIItem*()>;

    VerticalList() : RowList(false) {}
    void ReplaceItems(UIItem& trigger) override;
    /// Scrolls a row into view and marks it focused; nothing when it is not a row or is already
    /// focused.
    void SnapToItem(UIItem& item);

    /// Adds a row to make later, after every row the list has. Rows of one `kind` have one
    /// height. A row added with `Add` while others wait comes after them: they are made first.
    void AddLater(std::string_view kind, Maker make);
    /// Makes the waiting rows up to the `count`-th row of the list, made ones counted.
    void MakeRows(std::size_t count);
    /// Makes every waiting row.
    void MakeAllRows() { MakeRows(static_cast<std::size_t>(-1)); }
    /// Makes the waiting rows that are in view or within a view's height below it (every one
    /// when the list is in no scroll view).
    void MakeRowsInView();
    [[nodiscard]] std::size_t WaitingCount() const { return waiting.size() - nextWaiting; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    /// A made row's place below the list's top, as the last layout put it.
    struct Span {
        float top = 0.0f;
        float bottom = 0.0f;
        Engine::Ref<UIItem> row;
        IInViewRow* sighted = nullptr;  // the row as an `IInViewRow`; read only while `row` lives
    };
    struct Waiting {
        Maker make;
        std::size_t kind = 0;
    };
    struct Kind {
        std::string name;
        float height = 0.0f;
        bool known = false;
    };

    void BeforeAdd() override;
    void OnCleared() override;
    /// Places the made rows and sizes the list for every row, made or waiting; the list's top
    /// goes to the view's top, or stays where it is (`keepTop`: rows made or changed while the
    /// player scrolls).
    void Layout(bool keepTop);
    /// Makes the next waiting row; its height when it was made (0 when it was left out).
    float MakeNext();
    /// How far below the list's top the scroll view shows, and its height; false without one.
    bool Window(float& depth, float& height) const;
    /// Tells the rows that came into the view or left it since the last time.
    void TellRowsInView();
    void TellInView(std::size_t from, std::size_t to, std::size_t first, std::size_t last);

    std::vector<Waiting> waiting;
    std::size_t nextWaiting = 0;
    std::vector<Kind> kinds;
    // The bottom of the last made row below the list's top, as the last layout found it.
    float madeBottom = 0.0f;
    // No row since the list was made or emptied: the next layout shows the list's top.
    bool fromTop = true;
    bool making = false;
    // Counts the clears: a row whose making refilled the list belongs to no fill any more.
    std::uint32_t clears = 0;
    Engine::Ref<Engine::ScrollRect> scroll;
    std::int64_t canvasesUpdatedInFrame = -1;
    std::vector<Span> spans;
    // The spans told they are in view ([first, last)); every other one was told it is not,
    // unless the spans were laid out again since (`spansTold` false).
    std::size_t inViewFirst = 0;
    std::size_t inViewLast = 0;
    bool spansTold = false;
    bool anySighted = false;
    Engine::Connection beforeDrawing;
};

/// Rows side by side from the left edge, without margin or gaps; `Clear` destroys the rows'
/// objects at once. No part of the game fills one.
class HorizontalList : public RowList {
public:
    HorizontalList() : RowList(true) {}
    void ReplaceItems(UIItem& trigger) override;
};

}  // namespace QueloHospitalMobile::UI
