#pragma once
// The engine's log: plain text lines with a level, written to standard error (and a file when
// one is set), and handed to any capture that is listening — tests read what was logged.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Lines longer than MAX_LINE_BYTES are cut to it (see Shorten) everywhere they go.
    static constexpr std::size_t MAX_LINE_BYTES = 8192;
    static void Write(LogLevel level, std::string_view line);
    // The line as written: itself, or its first MAX_LINE_BYTES (on a character boundary) followed
    // by "... [N more bytes]".
    static std::string Shorten(std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    // Whether a line of this level goes anywhere (the console, the file or a capture): a caller
    // can skip making a costly line nobody reads.
    static bool Writes(LogLevel level);

    // Lines below this level are not written to the console or the file (captures see all).
    static void SetConsoleLevel(LogLevel level);
    // Also append every line to this file ("" stops writing to a file). With `maxBytes`, the file
    // is rotated once it would grow past it (path, then path's stem.1, .2 ... up to `keptFiles`
    // older files), so a flood of lines cannot fill the disk.
    static void SetFile(const std::string& path, std::size_t maxBytes = 0, std::size_t keptFiles = 0);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Records every line logged while it lives. Thread-safe.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view fragment) const;   // some line contains the fragment
    bool Has(std::string_view line) const;            // some line equals it exactly
    void Clear();

private:
    int m_Id;
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

}  // namespace Engine
