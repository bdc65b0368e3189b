// GdiScopeTest.cpp - the scoped GDI helpers: a selection is undone when its scope ends (or earlier on
// request), failed and empty selections undo nothing, owned objects are deleted unless given away, and a
// memory context puts its original bitmap back before it goes.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "TbGdi.h"

static_assert(!std::is_copy_constructible<CTbSelectObject>::value && !std::is_copy_assignable<CTbSelectObject>::value,
              "a selection has one owner");
static_assert(!std::is_copy_constructible<CTbGdiObj<HPEN>>::value && std::is_move_constructible<CTbGdiObj<HPEN>>::value,
              "an object has one owner, which may pass it on");
static_assert(!std::is_copy_constructible<CTbMemoryDC>::value, "a context has one owner");

namespace {

bool Exists(HGDIOBJ object)
{
    return ::GetObjectType(object) != 0;
}

}  // namespace

TEST(GdiScope, SelectionIsUndoneAtTheScopeEnd)
{
    CTbMemoryDC dc(nullptr);
    ASSERT_TRUE(dc.Get());
    const HGDIOBJ originalPen = ::GetCurrentObject(dc, OBJ_PEN);
    const CTbGdiObj<HPEN> red(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    const CTbGdiObj<HPEN> blue(::CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
    {
        CTbSelectObject outer(dc, red);
        EXPECT_TRUE(outer.IsSelected());
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), red.Get());
        {
            CTbSelectObject inner(dc, blue);
            EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), blue.Get());
        }
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), red.Get());
        outer.Restore();  // early, and only once
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), originalPen);
        EXPECT_FALSE(outer.IsSelected());
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), originalPen);
    // Not selected any more, so the owners can delete them.
    EXPECT_TRUE(Exists(red) && Exists(blue));
}

TEST(GdiScope, NothingToSelectRestoresNothing)
{
    CTbMemoryDC dc(nullptr);
    const HGDIOBJ originalFont = ::GetCurrentObject(dc, OBJ_FONT);
    {
        CTbSelectObject none(dc, nullptr);
        EXPECT_FALSE(none.IsSelected());
        CTbSelectObject noContext(nullptr, ::GetStockObject(BLACK_PEN));
        EXPECT_FALSE(noContext.IsSelected());
        // A deleted object cannot be selected: the guard reports it and leaves the context alone.
        HFONT gone = ::CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        ::DeleteObject(gone);
        CTbSelectObject failed(dc, gone);
        EXPECT_FALSE(failed.IsSelected());
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), originalFont);
}

TEST(GdiScope, OwnedObjectsAreDeletedUnlessGivenAway)
{
    HBRUSH kept = nullptr;
    HBRUSH deleted = nullptr;
    HBRUSH replaced = nullptr;
    {
        CTbGdiObj<HBRUSH> a(::CreateSolidBrush(RGB(1, 2, 3)));
        CTbGdiObj<HBRUSH> b(::CreateSolidBrush(RGB(4, 5, 6)));
        deleted = a.Get();
        kept = b.Detach();
        EXPECT_EQ(b.Get(), nullptr);
        CTbGdiObj<HBRUSH> moved(std::move(a));  // one owner after the move
        EXPECT_EQ(a.Get(), nullptr);
        EXPECT_EQ(moved.Get(), deleted);
        CTbGdiObj<HBRUSH> c(::CreateSolidBrush(RGB(7, 8, 9)));
        replaced = c.Get();
        c.Reset(::CreateSolidBrush(RGB(9, 9, 9)));
        EXPECT_FALSE(Exists(replaced));
        EXPECT_TRUE(Exists(c));
    }
    EXPECT_FALSE(Exists(deleted));
    EXPECT_TRUE(Exists(kept));
    ::DeleteObject(kept);
}

TEST(GdiScope, MemoryContextPutsItsOriginalBitmapBack)
{
    const CTbGdiObj<HBITMAP> first(::CreateBitmap(4, 4, 1, 32, nullptr));
    const CTbGdiObj<HBITMAP> second(::CreateBitmap(4, 4, 1, 32, nullptr));
    HBITMAP original = nullptr;
    {
        CTbMemoryDC dc(nullptr, first);
        ASSERT_TRUE(dc.Get());
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), first.Get());
        EXPECT_TRUE(dc.Select(second));
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), second.Get());
        EXPECT_FALSE(dc.Select(nullptr));
        // A bitmap selected elsewhere cannot be selected again.
        CTbMemoryDC other(nullptr);
        EXPECT_FALSE(other.Select(second));
        original = (HBITMAP)::GetCurrentObject(other, OBJ_BITMAP);
    }
    // Both bitmaps are free again: another context can take each of them.
    CTbMemoryDC dc(nullptr);
    EXPECT_TRUE(dc.Select(first));
    EXPECT_TRUE(dc.Select(second));
    EXPECT_NE(original, nullptr);
}
