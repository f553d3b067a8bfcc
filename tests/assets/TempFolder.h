/*
 * Gives a test a directory of its own under the system's temporary path, with static helpers that
 * write bytes or text to a file and create the parent folders first.
 */
#pragma once
// A fresh temporary folder, removed with everything in it when the test ends.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace VelmorTest {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        // Two random draws joined in the name make it unlikely that runs side by side share a
        // folder.
        m_Path = std::filesystem::temp_directory_path() / ("velmor-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() {
        // With an error code, a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    // A copy would remove the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

    static void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        Write(file, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

private:
    std::filesystem::path m_Path;
};

}  // namespace VelmorTest
