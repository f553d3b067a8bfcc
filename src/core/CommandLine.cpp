/*
 * Each option is stored twice under one name: its description in m_Options, from which Boost
 * splits the arguments and prints the list, and its reader in m_Readers, which takes the value.
 * Parse lets Boost go through the whole line first, then runs the readers in order and stops at
 * the first refusal. Options must therefore be declared before Parse, and the variables they write
 * to must still exist during that call.
 */
#include "core/CommandLine.h"

#include <boost/program_options/parsers.hpp>

#include <sstream>

namespace Velmor {
namespace po = boost::program_options;

CommandLine::CommandLine(std::string usage) : m_Usage(std::move(usage)) {}

// Works on a copy, so Parse and Usage can both call it without adding help to m_Options twice.
po::options_description CommandLine::WithHelp() const {
    po::options_description all(m_Options);
    all.add_options()("help,h", "this text");
    return all;
}

CommandLine& CommandLine::Flag(const char* name, bool& target, const char* help) {
    m_Options.add_options()(name, help);
    // The key must be the bare long name, because Parse looks readers up by it: "port,p" would
    // never match "port".
    m_Readers.emplace(name, [&target](const std::string&) { target = true; return std::string(); });
    return *this;
}

CommandLine& CommandLine::Value(const char* name, const char* valueName, Reader read, const char* help) {
    m_Options.add_options()(name, po::value<std::string>()->value_name(valueName), help);
    m_Readers.emplace(name, std::move(read));
    return *this;
}

std::string CommandLine::Parse(const std::vector<std::string>& args) {
    // Every option is spelt out in full: a shortened name is unknown, not guessed.
    constexpr int STYLE = po::command_line_style::default_style & ~po::command_line_style::allow_guessing;
    const po::options_description options = WithHelp();
    try {
        // A syntax error throws here before a reader has run, so no target has changed; a refusal
        // in the loop leaves the targets of earlier options already written.
        const po::parsed_options parsed = po::command_line_parser(args).options(options).style(STYLE).run();
        for (const po::option& option : parsed.options) {
            // Words that are no option's value ("stray", or all after "--") have no name.
            if (option.string_key.empty()) return "unknown argument '" + option.original_tokens.front() + "'";
            // help has no entry in m_Readers, so at() would throw for it. The loop goes on, and a
            // bad value after --help is still reported.
            if (option.string_key == "help") {
                m_Help = true;
                continue;
            }
            const std::string value = option.value.empty() ? std::string() : option.value.front();
            if (std::string problem = m_Readers.at(option.string_key)(value); !problem.empty())
                return "--" + option.string_key + " '" + value + "': " + problem;
        }
    } catch (const po::unknown_option& e) {
        return "unknown option '" + e.get_option_name() + "'";
    } catch (const po::invalid_command_line_syntax& e) {
        if (e.kind() == po::invalid_command_line_syntax::extra_parameter) return e.get_option_name() + " takes no value";
        if (e.kind() == po::invalid_command_line_syntax::missing_parameter ||
            e.kind() == po::invalid_command_line_syntax::empty_adjacent_parameter)
            return e.get_option_name() + " needs a value";
        return e.what();
    } catch (const po::error& e) {
        return e.what();
    }
    return {};
}

std::string CommandLine::Usage() const {
    std::ostringstream text;
    text << m_Usage << WithHelp();
    return text.str();
}

}  // namespace Velmor
