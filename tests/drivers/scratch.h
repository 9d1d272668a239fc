/*
 * Changes something outside the program in a constructor, a new folder or an environment variable,
 * and reverses it in the destructor. Keep each object as a named local, since the change lasts
 * only as long as the object does.
 */
#pragma once
// A folder of the test's own, removed when the test ends, and small file helpers.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace torvanel::testing {

class Scratch {
  public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvanel-test-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so the buffer must be writable and holds the real
        // path only after this call.
        if (!::mkdtemp(pattern.data())) std::abort();
        m_path = pattern;
    }
    ~Scratch() {
        // With an error_code a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

  private:
    std::filesystem::path m_path;
};

inline void writeText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

inline std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets an environment variable for the life of the object, then puts back what was there.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : m_name(name) {
        // Copied before setenv, which may overwrite the text that getenv points to.
        if (const char* old = std::getenv(name)) m_old = old;
        // Tells a variable set to an empty string from one not set at all: m_old is empty in both
        // cases.
        m_had = std::getenv(name) != nullptr;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (m_had)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    std::string m_name, m_old;
    bool m_had = false;
};

} // namespace torvanel::testing
