// ExifItemListTest.cpp - CExifItemList: every item is deleted exactly once, whether the list dies, is cleared,
// is moved away or is assigned over; copying does not compile.
#include "Exif.h"
#include "ExifItemList.h"
#include "TestItems.h"
#include <gtest/gtest.h>
#include <type_traits>

using namespace Tembra;

static_assert(!std::is_copy_constructible<CExifItemList>::value, "a copy would delete the items twice");
static_assert(!std::is_copy_assignable<CExifItemList>::value, "a copy would delete the items twice");
static_assert(std::is_nothrow_move_constructible<CExifItemList>::value, "");
static_assert(std::is_nothrow_move_assignable<CExifItemList>::value, "");

namespace {

// An item that counts how often items of its kind were deleted.
class CCountedItem : public CExifItem
{
public:
    explicit CCountedItem(int* deletions) : m_deletions(deletions) {}
    ~CCountedItem() override { ++*m_deletions; }

private:
    int* m_deletions;
};

}  // namespace

TEST(ExifItemList, EveryItemIsDeletedOnce)
{
    int deletions = 0;
    {
        CExifItemList first;
        EXPECT_TRUE(first.Add(new CCountedItem(&deletions)));
        EXPECT_TRUE(first.Add(new CCountedItem(&deletions)));
        EXPECT_FALSE(first.Add(nullptr));
        EXPECT_EQ(2u, first.size());

        CExifItemList moved(std::move(first));  // the items change owner
        EXPECT_TRUE(first.empty());
        EXPECT_EQ(2u, moved.size());

        CExifItemList other;
        other.Add(new CCountedItem(&deletions));
        other = std::move(moved);  // the item it held goes
        EXPECT_EQ(1, deletions);
        EXPECT_TRUE(moved.empty());
        EXPECT_EQ(2u, other.size());
        CExifItemList& same = other;
        other = std::move(same);  // assigned to itself: nothing happens
        EXPECT_EQ(2u, other.size());
        EXPECT_EQ(1, deletions);
    }
    EXPECT_EQ(3, deletions);

    CExifItemList cleared;
    cleared.Add(new CCountedItem(&deletions));
    cleared.Clear();
    EXPECT_EQ(4, deletions);
    EXPECT_TRUE(cleared.empty());
}

TEST(ExifItemList, CopiesAndStandsForItsVector)
{
    CExifItemList list;
    CExifItem source = Numbers<int>(3, {7, 8}, ExifOrderII, 0x0102, 0x9207);
    ASSERT_TRUE(list.AddCopy(source));
    ASSERT_TRUE(list.AddCopy(CExifItem()));  // an empty item copies as an empty item
    EXPECT_NE(&source, list[0]);
    EXPECT_EQ(8.0, list[0]->GetNumValue(1));
    EXPECT_TRUE(list[1]->IsEmpty());

    // The list operations of CExif take the list itself.
    EXPECT_EQ(list[0], CExif::EIList_Get(list, 0x0102, 0x9207, 0, ExifOrderII, ExifDataJpeg));
    EXPECT_EQ(1, CExif::EIList_Delete(list, 0x0102, 0x9207));
    EXPECT_EQ(1u, list.size());
}
