#include "data/cScriptParser.h"

#include "engine/log/Log.h"

#include <boost/regex.hpp>

namespace {

// "." crosses line breaks while looking for a function's end; a body line is everything up to
// the next "\n" (a carriage return stays part of the line).
const boost::regex& FunctionPattern() {
    static const boost::regex pattern(R"(function\s(?<name>\w+)\b(?<script>.*?)\bend)",
                                      boost::regex::perl | boost::regex::mod_s);
    return pattern;
}

const boost::regex& LinePattern() {
    static const boost::regex pattern(R"((?<line>[^\n]*)\n)", boost::regex::perl);
    return pattern;
}

}  // namespace

cScriptParser::cScriptParser(const std::string& text) {
    try {
        for (boost::sregex_iterator it(text.begin(), text.end(), FunctionPattern()), end; it != end; ++it) {
            auto function = std::make_shared<cScript>((*it)["name"].str());
            const std::string body = (*it)["script"].str();
            for (boost::sregex_iterator line(body.begin(), body.end(), LinePattern()), last; line != last; ++line)
                function->AddCommand((*line)["line"].str());
            mList.push_back(std::move(function));
        }
    } catch (const std::exception& e) {
        // The matcher gives up on pathological input; keep the functions read so far.
        Engine::Log::Warning(std::string("cScriptParser: script text not fully parsed: ") + e.what());
    }
}

void cScriptParser::Dispose() {
    mList.clear();
    mList.shrink_to_fit();
}
