/*
 * Each line passes through one function that shortens it if needed, then hands it to a console
 * logger, an optional file logger and the registered sinks, in that order. All of them live in one
 * shared state behind one mutex, so lines from different threads reach every destination in the
 * same order. The console level gates the console alone; the file and the sinks receive every
 * level. A capture is a sink that copies lines into its own list under a second mutex, taken while
 * the first is held.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

std::shared_ptr<spdlog::logger> MakeConsole() {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto logger = std::make_shared<spdlog::logger>("velmor", sink);
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    // The logger's own threshold is opened to debug because Write has already filtered by
    // consoleLevel; spdlog's default of info would drop debug lines.
    logger->set_level(spdlog::level::debug);
    return logger;
}

}  // namespace

// Stepping back over continuation bytes finds the cut. With 10000 bytes and a three-byte character
// starting at 8191, keep drops from 8192 to 8191 and the suffix reports 1809 more bytes. The
// suffix comes on top of the limit.
std::string Log::Shorten(std::string_view line) {
    if (line.size() <= MAX_LINE_BYTES) return std::string(line);
    // Cut on a character boundary (never inside a UTF-8 sequence) and say how much was left out.
    std::size_t keep = MAX_LINE_BYTES;
    while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0u) == 0x80u) --keep;
    return std::string(line.substr(0, keep)) + "... [" + std::to_string(line.size() - keep) + " more bytes]";
}

void Log::Write(LogLevel level, std::string_view text) {
    // A received message can be megabytes long; a log line never is.
    std::string shortened;
    if (text.size() > MAX_LINE_BYTES) shortened = Shorten(text);
    // An empty `shortened` means the text fitted, since Shorten's result for a long line at least
    // holds the suffix.
    const std::string_view line = shortened.empty() ? text : std::string_view(shortened);
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level >= s.consoleLevel) {
        if (!s.console) s.console = MakeConsole();
        // Passing the line as an argument keeps braces in it from being read as format fields.
        s.console->log(ToSpd(level), "{}", line);
    }
    if (s.file) {
        s.file->log(ToSpd(level), "{}", line);
        s.file->flush();
    }
    // Sinks run with the mutex held, so one must not call back into Log: the mutex is not
    // recursive.
    for (auto& [id, sink] : s.sinks) sink(level, line);
}

bool Log::Writes(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return level >= s.consoleLevel || s.file != nullptr || !s.sinks.empty();
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetFile(const std::string& path, std::size_t maxBytes, std::size_t keptFiles) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Dropping the old logger first means a failed open leaves no file logger at all.
    s.file.reset();
    if (path.empty()) return;
    try {
        spdlog::sink_ptr sink;
        if (maxBytes > 0)
            sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, maxBytes, std::max<std::size_t>(keptFiles, 1));
        else
            sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        s.file = std::make_shared<spdlog::logger>("velmor-file", sink);
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        s.file->set_level(spdlog::level::debug);
    } catch (const spdlog::spdlog_ex& e) {
        // Reported straight to the console logger, because Write would lock the mutex already held
        // here.
        if (!s.console) s.console = MakeConsole();
        s.console->error("cannot open log file {}: {}", path, e.what());
    }
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

LogCapture::LogCapture() {
    m_Id = Log::AddSink([this](LogLevel, std::string_view line) {
        std::lock_guard lock(m_Mutex);
        m_Lines.emplace_back(line);
    });
}

// RemoveSink waits for the mutex Write holds while calling sinks, so no callback can touch this
// object once it returns.
LogCapture::~LogCapture() { Log::RemoveSink(m_Id); }

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(m_Mutex);
    return m_Lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(m_Mutex);
    for (const auto& l : m_Lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Has(std::string_view line) const {
    std::lock_guard lock(m_Mutex);
    for (const auto& l : m_Lines)
        if (l == line) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}

}  // namespace Engine
