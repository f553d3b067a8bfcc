// velmor-bundle: builds the asset bundles and their manifest from the content folder.
//   velmor-bundle [--content DIR] [--out DIR] [--stamp FILE] [--quiet]
#include "BundleTool.h"

#include <boost/program_options.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace po = boost::program_options;

// Turns the command line into one bundle build and reports the outcome through the exit code: 0
// for success or help, 1 for a failed build, 2 for refused arguments. The option variables start
// with their defaults and are overwritten during parsing, so the tool is constructed only
// afterwards. The report and the stamp come after a successful run.
int main(int argc, char** argv) {
    std::string content = "content";
    std::string out = "bundles";
    std::string stamp;
    bool quiet = false;
    po::options_description options;
    options.add_options()
        ("content", po::value(&content)->value_name("DIR"), "the content folder (default content)")
        ("out", po::value(&out)->value_name("DIR"), "where the bundles go, in DIR/Android (default bundles)")
        ("stamp", po::value(&stamp)->value_name("FILE"), "written once the bundles are built")
        ("quiet", po::bool_switch(&quiet), "print nothing but errors")
        ("help,h", "this text");
    const char* usage = "usage: velmor-bundle [options]\n";
    try {
        // Names are spelt out in full; a word that is no option's value is refused, not dropped.
        const po::parsed_options parsed = po::command_line_parser(argc, argv).options(options)
            .style(po::command_line_style::default_style & ~po::command_line_style::allow_guessing).run();
        // No positional options are declared, so store() would skip a bare word: in "--out a b",
        // "b" ends up here and leaves through the catch below.
        for (const std::string& stray : po::collect_unrecognized(parsed.options, po::include_positional))
            throw po::error("unknown argument '" + stray + "'");
        po::variables_map given;
        po::store(parsed, given);
        // The bound variables are filled here, not by store(); an option that was not given leaves
        // its variable's default.
        po::notify(given);
        if (given.count("help") != 0) {
            std::cout << usage << options;
            return 0;
        }
    } catch (const po::error& e) {
        std::cerr << "velmor-bundle: " << e.what() << "\n" << usage << options;
        return 2;
    }
    Velmor::Tools::BundleTool tool(content, out);
    if (!tool.Run()) {
        std::fprintf(stderr, "velmor-bundle: %s\n", tool.Error().c_str());
        return 1;
    }
    if (!quiet)
        for (const auto& built : tool.Results())
            std::printf("velmor-bundle: %-12s %9ju bytes  %s%s\n", built.name.c_str(), built.size, built.hash.c_str(),
                        built.changed ? "" : "  (unchanged)");
    // Written even when every bundle was unchanged; a failed build returns earlier and leaves an
    // existing stamp as it was.
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "done\n";
    return 0;
}
