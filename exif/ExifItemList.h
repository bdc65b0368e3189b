// ExifItemList.h - CExifItemList: a list of EXIF items that owns them and deletes them with itself. It cannot
// be copied (two lists would delete the same items), only moved. The list operations of CExif (EIList_*) take
// it as the vector it holds.
#pragma once
#include "ExifItem.h"
#include <cstddef>
#include <new>
#include <vector>

namespace Tembra {

class CExifItemList
{
public:
    CExifItemList() {}
    ~CExifItemList() { Clear(); }
    CExifItemList(CExifItemList&& other) noexcept : m_items(std::move(other.m_items)) { other.m_items.clear(); }
    CExifItemList& operator=(CExifItemList&& other) noexcept
    {
        if (this != &other) {
            Clear();
            m_items.swap(other.m_items);
        }
        return *this;
    }
    CExifItemList(const CExifItemList&) = delete;
    CExifItemList& operator=(const CExifItemList&) = delete;

    std::vector<CExifItem*>& Items() { return m_items; }
    const std::vector<CExifItem*>& Items() const { return m_items; }
    // The list stands for its vector wherever the list operations of CExif take one.
    operator std::vector<CExifItem*>&() { return m_items; }
    operator const std::vector<CExifItem*>&() const { return m_items; }

    // Takes the item: the list deletes it from now on, also when it cannot be appended (false then).
    bool Add(CExifItem* item) { return Append(m_items, item); }
    // The same for any vector whose items are owned by whoever holds it (a set's list, for instance).
    static bool Append(std::vector<CExifItem*>& items, CExifItem* item)
    {
        if (!item) return false;
        try {
            items.push_back(item);
        } catch (const std::bad_alloc&) {
            delete item;
            return false;
        }
        return true;
    }
    // Appends a copy of the item; false when it cannot be made (a copy without the value counts as none).
    bool AddCopy(const CExifItem& item)
    {
        CExifItem* copy = new (std::nothrow) CExifItem(item);
        if (copy && copy->IsEmpty() && !item.IsEmpty()) {
            delete copy;
            return false;
        }
        return Add(copy);
    }
    void Clear()
    {
        for (CExifItem* item : m_items) delete item;
        m_items.clear();
    }

    bool empty() const { return m_items.empty(); }
    size_t size() const { return m_items.size(); }
    CExifItem* operator[](size_t index) const { return m_items[index]; }
    CExifItem* back() const { return m_items.back(); }
    std::vector<CExifItem*>::const_iterator begin() const { return m_items.begin(); }
    std::vector<CExifItem*>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<CExifItem*> m_items;
};

}  // namespace Tembra
