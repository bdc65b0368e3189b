// BatchOutputPlan.h - the output file of every file of a batch run, fixed for the whole list before the run
// starts (so that parallel workers write the names a run one file after another would): the output folder,
// the prefix, the source's title and the format's extension. A run replaces no file at all: an output that
// would be one of the run's sources is refused; one that would be an earlier output of the run, or a file that
// is already there, gets " (2)", " (3)"... before its extension.
#pragma once
#include "TbPlatform.h"
#include <string>
#include <vector>

struct BatchTarget
{
    std::string strPath;    // where the output goes (for a refused file: the path that was refused)
    BOOL bRefused = FALSE;  // the output would replace a source file of the run
    // The files that were there under the names the output passed over (kept), in the order of the names,
    // each spelt as the file system stores its name; empty for none.
    std::vector<std::string> kept;
};

// One target per source, in the sources' order. extension: without the point.
std::vector<BatchTarget> PlanBatchOutputs(const std::vector<std::string>& sources, const std::string& folder,
                                          const std::string& prefix, const std::string& extension);

// The title of a path: its file name without the text from the last point.
std::string FileTitle(const std::string& path);
