// velmor-bundle: builds the asset bundles and their manifest from the content folder.
//   velmor-bundle [--content DIR] [--out DIR] [--stamp FILE] [--quiet]
#include "BundleTool.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

// Exit code 0 means success, 1 a failed build and 2 a wrong command line. Options are applied in
// order, so a repeated option keeps its last value.
int main(int argc, char** argv) {
    std::string content = "content";
    std::string out = "bundles";
    std::string stamp;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the following argument and advances i, so the loop does not read it as an option.
        // Returns false when the option is the last argument, which leads to the usage text.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--content") ok = value(content);
        else if (arg == "--out") ok = value(out);
        else if (arg == "--stamp") ok = value(stamp);
        else if (arg == "--quiet") quiet = true;
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "usage: velmor-bundle [--content DIR] [--out DIR] [--stamp FILE] [--quiet]\n");
            return 2;
        }
    }
    Velmor::Tools::BundleTool tool(content, out);
    if (!tool.Run()) {
        std::fprintf(stderr, "velmor-bundle: %s\n", tool.Error().c_str());
        return 1;
    }
    // Quiet drops only this report; errors still go to stderr.
    if (!quiet)
        for (const auto& built : tool.Results())
            std::printf("velmor-bundle: %-12s %9ju bytes  %s%s\n", built.name.c_str(), built.size, built.hash.c_str(),
                        built.changed ? "" : "  (unchanged)");
    // Reached only after a successful run, so a failure neither creates nor refreshes the stamp.
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "done\n";
    return 0;
}
