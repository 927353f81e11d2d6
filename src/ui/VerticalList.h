#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "ui/base/UIItem.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QueloHospitalMobile::UI {

/// A row that reports its own height to a list (a doctor's row, whose content grows); the list
/// gives it 25 more than it reports.
class IRealHeightRow {
public:
    virtual ~IRealHeightRow() = default;
    [[nodiscard]] virtual float GetRealHeight() const = 0;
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

    std::vector<Engine::Ref<UIItem>> items;

private:
    /// Raises `OnContentChanged`, or keeps it for the end of the batch.
    void Changed();

    bool clearAtOnce;
    int batches = 0;
    bool changedInBatch = false;
};

/// The rows of a dialog inside a scroll view, stacked from the top below a margin of 10 without
/// gaps; the list takes their total height. After a change the canvases are brought up to date,
/// at most once a frame.
class VerticalList : public RowList {
public:
    VerticalList() : RowList(false) {}
    void ReplaceItems(UIItem& trigger) override;
    /// Scrolls a row into view and marks it focused; nothing when it is not a row or is already
    /// focused.
    void SnapToItem(UIItem& item);

private:
    std::int64_t canvasesUpdatedInFrame = -1;
};

/// Rows side by side from the left edge, without margin or gaps; `Clear` destroys the rows'
/// objects at once. No part of the game fills one.
class HorizontalList : public RowList {
public:
    HorizontalList() : RowList(true) {}
    void ReplaceItems(UIItem& trigger) override;
};

}  // namespace QueloHospitalMobile::UI
