// BatchOutputPlan.cpp - output names, checked against the sources by spelling and, for files that exist, by
// identity, made unique within the run, and never those of files that are there.
#include "BatchOutputPlan.h"
#include "BatchPaths.h"
#include <set>

namespace {

// What the run's sources are: their keys, and the identities of those that exist.
class CSourceSet
{
public:
    explicit CSourceSet(const std::vector<std::string>& sources)
    {
        for (const std::string& source : sources) {
            m_keys.insert(PathKey(source));
            FileIdentity id;
            if (GetFileIdentity(source.c_str(), id)) m_files.insert(id);
        }
    }

    bool Holds(const std::string& path, const std::string& key) const
    {
        if (m_keys.count(key)) return true;
        FileIdentity id;
        return GetFileIdentity(path.c_str(), id) && m_files.count(id) != 0;
    }

private:
    std::set<std::string> m_keys;
    std::set<FileIdentity> m_files;
};

}  // namespace

std::string FileTitle(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::vector<BatchTarget> PlanBatchOutputs(const std::vector<std::string>& sources, const std::string& folder,
                                          const std::string& prefix, const std::string& extension)
{
    const CSourceSet sourceSet(sources);
    std::set<std::string> taken;  // keys of the outputs given so far
    std::vector<BatchTarget> targets;
    targets.reserve(sources.size());
    for (const std::string& source : sources) {
        const std::string stem = JoinFolder(folder, prefix + FileTitle(source));
        BatchTarget target;
        target.strPath = stem + "." + extension;
        std::string key = PathKey(target.strPath);
        if (sourceSet.Holds(target.strPath, key)) {
            target.bRefused = TRUE;
            targets.push_back(target);
            continue;
        }
        // A numbered name is the run's own invention: it steps over sources, earlier outputs and every file that
        // is there (the user's own, or another run's: none of them is the run's to replace).
        for (int n = 2;; n++) {
            FileIdentity there;
            const bool exists = GetFileIdentity(target.strPath.c_str(), there) != FALSE;
            if (!exists && !taken.count(key) && !sourceSet.Holds(target.strPath, key)) break;
            if (exists) target.kept.push_back(SpeltOnDisk(target.strPath));
            target.strPath = stem + " (" + std::to_string(n) + ")." + extension;
            key = PathKey(target.strPath);
        }
        taken.insert(key);
        targets.push_back(target);
    }
    return targets;
}
