#pragma once
// A program's command line, read the same way by the client, the server and the simulator: long
// options given as "--name value" or "--name=value", exact names only (no abbreviations), a
// later option overriding an earlier one, --help (or -h) for the option list, and refusals that
// name the option ("unknown option '--x'", "--port needs a value", "--size '10': must be
// WIDTHxHEIGHT").
// Boost.Program_options reads the syntax and prints the list; each option's reader takes its
// value, in the order given.
#include <boost/program_options/options_description.hpp>

#include <charconv>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Velmor {

class CommandLine {
public:
    // Takes an option's value: returns why the text is refused, or "" once it is taken.
    using Reader = std::function<std::string(const std::string& value)>;

    // `usage`: what the option list starts with ("usage: velmor [options]\n").
    explicit CommandLine(std::string usage);

    // --name: sets target when given.
    CommandLine& Flag(const char* name, bool& target, const char* help);
    // --name VALUE: the value as it is given.
    template <class T>
    CommandLine& Text(const char* name, const char* valueName, T& target, const char* help) {
        return Value(name, valueName, [&target](const std::string& v) { target = v; return std::string(); }, help);
    }
    // --name N: a whole number from low to high.
    template <class T>
    CommandLine& Number(const char* name, const char* valueName, T& target, T low, T high, const char* help) {
        return Value(name, valueName, [&target, low, high](const std::string& v) {
            T number{};
            if (!ReadNumber(v, number) || number < low || number > high)
                return "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
            target = number;
            return std::string();
        }, help);
    }
    // --name VALUE: the value is checked and taken by read.
    CommandLine& Value(const char* name, const char* valueName, Reader read, const char* help);

    // Reads the arguments after the program name: "" when every one was understood, else what was
    // wrong with the first one that was not.
    std::string Parse(const std::vector<std::string>& args);
    bool Help() const { return m_Help; }   // --help or -h was given
    std::string Usage() const;

    // The whole of text as a number (no sign for an unsigned type, nothing after it).
    template <class T>
    static bool ReadNumber(std::string_view text, T& out) {
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }

private:
    boost::program_options::options_description WithHelp() const;   // the options, --help last

    std::string m_Usage;
    boost::program_options::options_description m_Options;
    std::map<std::string, Reader, std::less<>> m_Readers;
    bool m_Help = false;
};

}  // namespace Velmor
