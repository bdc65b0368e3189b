// TestWindows.h - what the program's window tests share: drops built as the shell hands them over, a recorder
// of the message boxes the program shows, and running the queued messages.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A drop of these files, as the shell hands it over (the receiver releases it with DragFinish).
HDROP MakeDrop(const std::vector<std::string>& files);

// While it lives, the program's message boxes are answered with IDOK and their texts and types kept.
class CMessageBoxRecorder
{
public:
    CMessageBoxRecorder();
    ~CMessageBoxRecorder();
    CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
    CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

    struct Box
    {
        std::string text, caption;
        UINT type;
    };
    const std::vector<Box>& Boxes() const;
    std::vector<std::string> Texts() const;
    void Clear();
};

// Dispatches every message waiting in this thread's queue.
void PumpMessages();
