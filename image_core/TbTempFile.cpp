// TbTempFile.cpp - CTbTempFile: write to a temporary file beside the target, then move it over the target.
#include "TbTempFile.h"
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

#ifndef O_BINARY
#define O_BINARY 0
#endif

CTbTempFile::CTbTempFile(const char* target) : m_strTarget(target ? target : ""), m_pFile(nullptr), m_bCreated(FALSE) {}

CTbTempFile::~CTbTempFile()
{
    _Discard();
}

void CTbTempFile::_Discard()
{
    if (m_pFile) {
        fclose(m_pFile);
        m_pFile = nullptr;
    }
    if (m_bCreated) {
        remove(m_strTemp.c_str());
        m_bCreated = FALSE;
    }
}

int CTbTempFile::_Create()
{
    if (m_strTarget.empty() || m_bCreated) return -1;
    // A short name in the target's folder (a long target name plus a suffix could pass the path limit),
    // made of the process id, a counter and the clock, so that no other writer picks it.
    static std::atomic<unsigned> s_counter{0};
    size_t slash = m_strTarget.find_last_of("\\/");
    std::string folder = slash == std::string::npos ? std::string() : m_strTarget.substr(0, slash + 1);
    unsigned long long stamp = (unsigned long long)std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; attempt++) {
        char name[64];
        snprintf(name, sizeof(name), "~tb%lu-%u-%04x.tmp", (unsigned long)getpid(), s_counter++,
                 (unsigned)(stamp >> (attempt % 16)) & 0xFFFF);
        std::string path = folder + name;
        int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_BINARY, S_IREAD | S_IWRITE);
        if (fd >= 0) {
            m_strTemp = path;
            m_bCreated = TRUE;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

FILE* CTbTempFile::Open()
{
    int fd = _Create();
    if (fd < 0) return nullptr;
    m_pFile = fdopen(fd, "wb");
    if (!m_pFile) close(fd);
    return m_pFile;
}

BOOL CTbTempFile::Reserve()
{
    int fd = _Create();
    if (fd < 0) return FALSE;
    close(fd);
    return TRUE;
}

BOOL CTbTempFile::Commit()
{
    if (!m_bCreated) return FALSE;
    BOOL ok = TRUE;
    if (m_pFile) {
        ok = fflush(m_pFile) == 0 && !ferror(m_pFile) && TbSyncDescriptor(fileno(m_pFile));
        ok = (fclose(m_pFile) == 0) && ok;
        m_pFile = nullptr;
    } else {
        // Written by a library through its own handle: flush what it left.
        int fd = open(m_strTemp.c_str(), O_RDWR | O_BINARY);
        ok = fd >= 0 && TbSyncDescriptor(fd);
        if (fd >= 0) close(fd);
    }
    if (ok && TbReplaceFile(m_strTemp.c_str(), m_strTarget.c_str())) {
        m_bCreated = FALSE;
        return TRUE;
    }
    _Discard();
    return FALSE;
}

#ifndef _WIN32
BOOL TbSyncDescriptor(int fd)
{
    return fsync(fd) == 0;
}

BOOL TbReplaceFile(const char* source, const char* target)
{
    return rename(source, target) == 0;
}
#endif
