// TbGdi.h - scoped GDI helpers for every module that draws: CTbSelectObject keeps an object selected into a
// device context for one scope, CTbGdiObj owns a pen, brush, font, bitmap or region handle, and CTbMemoryDC
// is a memory device context with a bitmap selected. None of them can be copied. Windows only.
#pragma once
#include <windows.h>

// Selects `object` into `dc` and puts the previous object back when the scope ends. A null device context
// or object, or a failed selection, selects nothing and restores nothing. Not for regions: selecting a
// region answers with a region type, not with the previous object (use SelectClipRgn for clipping).
class CTbSelectObject
{
public:
    CTbSelectObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(nullptr)
    {
        if (!dc || !object) return;
        HGDIOBJ old = ::SelectObject(dc, object);
        if (old && old != HGDI_ERROR) m_old = old;
    }
    ~CTbSelectObject() { Restore(); }
    CTbSelectObject(const CTbSelectObject&) = delete;
    CTbSelectObject& operator=(const CTbSelectObject&) = delete;

    bool IsSelected() const { return m_old != nullptr; }
    // Puts the previous object back now (the scope end then does nothing).
    void Restore()
    {
        if (!m_old) return;
        ::SelectObject(m_dc, m_old);
        m_old = nullptr;
    }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// The one owner of a GDI object handle (HPEN, HBRUSH, HFONT, HBITMAP, HRGN): deleted when the owner goes out
// of scope or is reset. Moving passes the handle on; Detach gives it up, for example to SetWindowRgn, which
// makes the system the region's owner.
template <class THandle> class CTbGdiObj
{
public:
    explicit CTbGdiObj(THandle handle = nullptr) : m_handle(handle) {}
    ~CTbGdiObj() { Reset(); }
    CTbGdiObj(const CTbGdiObj&) = delete;
    CTbGdiObj& operator=(const CTbGdiObj&) = delete;
    CTbGdiObj(CTbGdiObj&& other) noexcept : m_handle(other.Detach()) {}
    CTbGdiObj& operator=(CTbGdiObj&& other) noexcept
    {
        if (this != &other) Reset(other.Detach());
        return *this;
    }

    THandle Get() const { return m_handle; }
    operator THandle() const { return m_handle; }
    THandle Detach()
    {
        THandle handle = m_handle;
        m_handle = nullptr;
        return handle;
    }
    // Deletes the object held and takes `handle` in its place.
    void Reset(THandle handle = nullptr)
    {
        if (m_handle && m_handle != handle) ::DeleteObject(m_handle);
        m_handle = handle;
    }

private:
    THandle m_handle;
};

// A memory device context compatible with `compatible` (the screen when null), deleted at the scope's end
// with its original bitmap selected back first.
class CTbMemoryDC
{
public:
    explicit CTbMemoryDC(HDC compatible, HBITMAP bitmap = nullptr)
        : m_dc(::CreateCompatibleDC(compatible)), m_original(nullptr)
    {
        if (bitmap) Select(bitmap);
    }
    ~CTbMemoryDC()
    {
        if (!m_dc) return;
        if (m_original) ::SelectObject(m_dc, m_original);
        ::DeleteDC(m_dc);
    }
    CTbMemoryDC(const CTbMemoryDC&) = delete;
    CTbMemoryDC& operator=(const CTbMemoryDC&) = delete;

    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }
    // Selects a bitmap; false when the context does not exist or the bitmap cannot be selected.
    bool Select(HBITMAP bitmap)
    {
        if (!m_dc || !bitmap) return false;
        HGDIOBJ old = ::SelectObject(m_dc, bitmap);
        if (!old || old == HGDI_ERROR) return false;
        if (!m_original) m_original = old;
        return true;
    }

private:
    HDC m_dc;
    HGDIOBJ m_original;
};
