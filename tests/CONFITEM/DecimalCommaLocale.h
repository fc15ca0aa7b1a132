// DecimalCommaLocale.h -- a C library locale whose decimal separator is a
// comma, for tests that check that number texts do not follow LC_NUMERIC.
//
// These machines have only C, C.utf8 and POSIX installed, but the Debian
// "locales" package (part of the base image) ships localedef and the locale
// sources.  DecimalCommaLocale() first looks for an installed decimal-comma
// locale; failing that it compiles de_DE (ISO-8859-1, one or two seconds)
// once into /tmp/kestrune_test_locale_<uid>, shared by later test processes,
// and loads it through LOCPATH, putting LOCPATH back afterwards.
// Tests call GTEST_SKIP() when neither works.
#ifndef KESTRUNE_TESTS_CONFITEM_DECIMALCOMMALOCALE_H
#define KESTRUNE_TESTS_CONFITEM_DECIMALCOMMALOCALE_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <langinfo.h>
#include <fcntl.h>
#include <locale.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestSupport.h"

namespace kestrune_test
{

inline bool HasDecimalComma(locale_t loc)
{
    if (loc == static_cast<locale_t>(0))
        return false;
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    return radix != nullptr && std::strcmp(radix, ",") == 0;
}

struct DecimalCommaLocaleInfo
{
    std::string name;                                   // for setlocale(); "" when none
    std::string locPath;                                // LOCPATH needed by setlocale(), or ""
    locale_t numeric = static_cast<locale_t>(0);        // LC_NUMERIC of it, for uselocale()
    std::filesystem::path tempDir;                      // removed at exit

    ~DecimalCommaLocaleInfo()
    {
        if (!tempDir.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(tempDir, ignored);
        }
    }
};

// Sets LOCPATH to `value` ("" removes it) and returns the previous value
// through *pOld / *pHadOld.
inline void SwapLocPath(const std::string& value, std::string* pOld, bool* pHadOld)
{
    const char* old = std::getenv("LOCPATH");
    *pHadOld = old != nullptr;
    *pOld = old != nullptr ? old : "";
    if (value.empty())
        unsetenv("LOCPATH");
    else
        setenv("LOCPATH", value.c_str(), 1);
}

inline void RestoreLocPath(const std::string& old, bool hadOld)
{
    if (hadOld)
        setenv("LOCPATH", old.c_str(), 1);
    else
        unsetenv("LOCPATH");
}

// Loads the LC_NUMERIC part of locale `name` from the folder `dir`.
// Runs a program from PATH with the given arguments (no shell), its output
// discarded, and waits for it.
inline void RunQuietly(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        TestSupport::WaitForChild(pid);
    posix_spawn_file_actions_destroy(&actions);
}

inline locale_t LoadFrom(const std::string& dir, const std::string& name)
{
    if (access(dir.c_str(), R_OK | X_OK) != 0)
        return static_cast<locale_t>(0);
    std::string oldPath;
    bool hadOld = false;
    SwapLocPath(dir, &oldPath, &hadOld);
    locale_t loc = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0));
    RestoreLocPath(oldPath, hadOld);
    return loc;
}

inline const DecimalCommaLocaleInfo& DecimalCommaLocale()
{
    static DecimalCommaLocaleInfo sInfo = []() {
        DecimalCommaLocaleInfo info;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "nl_NL.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8"})
        {
            locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
            if (HasDecimalComma(loc))
            {
                info.name = name;
                info.numeric = loc;
                return info;
            }
            if (loc != static_cast<locale_t>(0))
                freelocale(loc);
        }
        // A compiled locale cached across test processes; it is complete
        // whenever it exists, because it is put in place by one rename.
        const std::string name = "de_DE.ISO-8859-1";
        const std::string cacheDir = "/tmp/kestrune_test_locale_" + std::to_string(getuid());
        locale_t loc = LoadFrom(cacheDir, name);
        if (HasDecimalComma(loc))
        {
            info.name = name;
            info.locPath = cacheDir;
            info.numeric = loc;
            return info;
        }
        if (loc != static_cast<locale_t>(0))
            freelocale(loc);
        if (access("/usr/bin/localedef", X_OK) != 0 && access("/usr/sbin/localedef", X_OK) != 0)
            return info;
        char dirTemplate[] = "/tmp/kestrune_test_locale_XXXXXX";
        if (mkdtemp(dirTemplate) == nullptr)
            return info;
        const std::string tempDir = dirTemplate;
        // localedef may exit non-zero for warnings: whether the locale loads
        // is what counts.
        RunQuietly({"localedef", "-i", "de_DE", "-f", "ISO-8859-1", tempDir + "/" + name});
        loc = LoadFrom(tempDir, name);
        if (!HasDecimalComma(loc))
        {
            if (loc != static_cast<locale_t>(0))
                freelocale(loc);
            std::error_code ignored;
            std::filesystem::remove_all(tempDir, ignored);
            return info;
        }
        info.name = name;
        info.numeric = loc;
        if (std::rename(tempDir.c_str(), cacheDir.c_str()) == 0)
        {
            info.locPath = cacheDir;
        }
        else
        {
            // Another process was first, or the cache is unusable: keep ours.
            info.locPath = tempDir;
            info.tempDir = tempDir;
        }
        return info;
    }();
    return sInfo;
}

// Sets the process-wide LC_NUMERIC to the decimal-comma locale for one scope,
// as wxLocale does for the user's language, and puts the old one back.
class ScopedGlobalDecimalComma
{
public:
    ScopedGlobalDecimalComma()
    {
        const DecimalCommaLocaleInfo& info = DecimalCommaLocale();
        if (info.name.empty())
            return;
        const char* old = setlocale(LC_NUMERIC, nullptr);
        mOld = old != nullptr ? old : "C";
        std::string oldPath;
        bool hadOld = false;
        if (!info.locPath.empty())
            SwapLocPath(info.locPath, &oldPath, &hadOld);
        mActive = setlocale(LC_NUMERIC, info.name.c_str()) != nullptr;
        if (!info.locPath.empty())
            RestoreLocPath(oldPath, hadOld);
    }
    ~ScopedGlobalDecimalComma()
    {
        if (mActive)
            setlocale(LC_NUMERIC, mOld.c_str());
    }
    ScopedGlobalDecimalComma(const ScopedGlobalDecimalComma&) = delete;
    ScopedGlobalDecimalComma& operator=(const ScopedGlobalDecimalComma&) = delete;

    bool Active() const { return mActive; }

private:
    std::string mOld;
    bool mActive = false;
};

// Makes the decimal-comma LC_NUMERIC the calling thread's locale for one
// scope (uselocale), and puts the thread's old locale back.
class ScopedThreadDecimalComma
{
public:
    ScopedThreadDecimalComma()
    {
        const DecimalCommaLocaleInfo& info = DecimalCommaLocale();
        if (info.numeric == static_cast<locale_t>(0))
            return;
        // A full locale: C for everything but LC_NUMERIC.
        mLocale = duplocale(info.numeric);
        if (mLocale == static_cast<locale_t>(0))
            return;
        mOld = uselocale(mLocale);
        mActive = mOld != static_cast<locale_t>(0);
    }
    ~ScopedThreadDecimalComma()
    {
        if (mActive)
            uselocale(mOld);
        if (mLocale != static_cast<locale_t>(0))
            freelocale(mLocale);
    }
    ScopedThreadDecimalComma(const ScopedThreadDecimalComma&) = delete;
    ScopedThreadDecimalComma& operator=(const ScopedThreadDecimalComma&) = delete;

    bool Active() const { return mActive; }
    locale_t Locale() const { return mLocale; }

private:
    locale_t mLocale = static_cast<locale_t>(0);
    locale_t mOld = static_cast<locale_t>(0);
    bool mActive = false;
};

// printf("%f") and strtod() of the C library as the calling thread sees them.
inline std::string PlainPrintfF(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

} // namespace kestrune_test

#endif // KESTRUNE_TESTS_CONFITEM_DECIMALCOMMALOCALE_H
