// DeletionTracked.h - a test object that sets a flag when it is deleted, for checking that whoever owns an
// object (the clipboard, a frame window's last message) really deletes it.
#pragma once

template <class Base> class CDeletionTracked : public Base
{
public:
    explicit CDeletionTracked(bool* deleted) : m_deleted(deleted) {}
    ~CDeletionTracked() override { *m_deleted = true; }

private:
    bool* m_deleted;
};
