/*
 * Keeps whole numbers and floats in two maps and carries them to disk as JSON text. Construction
 * parses the file's text, or the state of the journal line that continues it, and sorts the usable
 * values into the maps. Setters change the maps and mark the store dirty; Flush renders both maps
 * into m_Text and hands it to AppendToJournal or Fold. m_Text must outlive the flush, because
 * FinishSaving may fold it later. m_FileChecksum ties journal to file, so it has to follow every
 * replacement or removal of the file.
 */
#include "engine/prefs/FilePreferences.h"

#include "engine/core/BackgroundSync.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxDepth = 8; // the format needs 2; a list for a value is one bad value, not a bad file
constexpr std::size_t kMaxListed = 10; // bad values a warning names one by one

// Takes whole numbers in the range of int and leaves `out` alone otherwise: 2147483647 passes,
// 2147483648 and 3.0 do not. The unsigned case comes first because is_number_integer() is true for
// unsigned values too, and a huge one read as long long could turn negative.
bool ToInt(const nlohmann::json& v, int& out) {
    if (v.is_number_unsigned()) {
        if (v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) {
            return false;
        }
    } else if (v.is_number_integer()) {
        long long i = v.get<long long>();
        if (i < INT_MIN || i > INT_MAX) {
            return false;
        }
    } else {
        return false;
    }
    out = v.get<int>();
    return true;
}

// Accepts whole numbers as well, so a float saved as 3 still loads. The range is checked as a
// double, before the cast: 1e39 is finite there but has no float to become.
bool ToFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) {
        return false;
    }
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// FNV-1a: enough to tell a whole line from a torn or damaged one, and one file's text from another's.
std::uint64_t Checksum(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give another sum for the same text. The product wraps at 64 bits, as the hash
        // expects.
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return h;
}

// Digits in a checksum: 64 bits at 4 bits each. Fixed width lets a journal line be cut by
// position.
constexpr std::size_t kHex = 16;

// Fills exactly kHex characters from the last to the first, with leading zeros and no terminator:
// 31 becomes fourteen zeros and "1f". The caller provides the room.
void WriteHex(char* out, std::uint64_t value) {
    static const char kDigits[] = "0123456789abcdef";
    for (std::size_t i = kHex; i-- > 0; value >>= 4) {
        out[i] = kDigits[value & 0xf];
    }
}

// The inverse of WriteHex, lower case only: "1f" gives 1, then 1 * 16 + 15 = 31. Longer text than
// kHex digits would push the high ones out, so callers pass exactly that many.
bool ReadHex(std::string_view text, std::uint64_t& value) {
    value = 0;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
        if (digit < 0) {
            return false;
        }
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return true;
}

// A journal line: "<checksum of the rest> <checksum of the file it continues> <the state>",
// the state being the file's text on one line.
bool ReadLine(std::string_view line, std::uint64_t& file, std::string_view& state) {
    std::uint64_t sum = 0;
    // By position: 0 to 15 the line's checksum, 16 a space, 17 to 32 the file's checksum, 33 a
    // space, the state from 34. The length test goes first because the indexing and substr calls
    // after it rely on it, and it also refuses an empty state.
    if (line.size() <= 2 * kHex + 2 || line[kHex] != ' ' || line[2 * kHex + 1] != ' ' ||
        !ReadHex(line.substr(0, kHex), sum) || sum != Checksum(line.substr(kHex + 1)) ||
        !ReadHex(line.substr(kHex + 1, kHex), file)) {
        return false;
    }
    state = line.substr(2 * kHex + 2);
    return true;
}

} // namespace

// m_Path is declared before the two paths built from it, so it is initialised first; `path` itself
// has been moved from by then.
FilePreferences::FilePreferences(std::string path, std::size_t foldBytes)
    : m_Path(std::move(path)), m_JournalPath(m_Path + ".journal"), m_RetiredPath(m_Path + ".tmp-journl"),
      m_FoldBytes(foldBytes) {
    Load();
}

// Changes made after the last Flush are not written here: FinishSaving folds flushed text only.
// The journal is still open at this point if that fold failed or was not needed.
FilePreferences::~FilePreferences() {
    FinishSaving();
    CloseJournal();
}

void FilePreferences::CloseJournal() {
    if (m_JournalFd >= 0) {
        ::close(m_JournalFd);
        // Marks it closed, so a second call does nothing and the next append opens the journal
        // anew.
        m_JournalFd = -1;
    }
}

bool FilePreferences::FinishSaving() {
    std::string error;
    // m_Journaled is set only by a flush of this store, so m_Text holds a full state here. Folding
    // after a mere load would replace the file with an empty text.
    if (m_Journaled && !Fold(error)) {
        // The journal still holds every flush: nothing is lost, the file is only behind.
        Log::Warning("[Preferences] Cannot write " + m_Path + " (" + error + "); the saves stay in " +
                     m_JournalPath);
    }
    // A store that flushed nothing has nothing to wait for and does not report the sync failures
    // of others.
    if (m_FilesWritten == 0 || DataFile::FinishSyncs(error)) {
        return true;
    }
    m_WriteFailure.Failed("[Preferences] Cannot save progress to " + m_Path + ": " + error +
                          "; progress is not being saved (every later save tries again)");
    m_Dirty = true; // the next flush writes it all again
    return false;
}

namespace {

// The state of the journal's last whole line, when it continues the file whose text is
// `fileText`; a line torn by a kill (or damaged) is passed over.
bool LastJournaled(const std::string& journal, const std::string& fileText, std::string& state) {
    // Walks back from the last line break; what follows it was never finished. In "A\nB\nC" the
    // break at 3 gives from = 2 and the line "B"; if that is damaged, the break at 1 gives from =
    // 0 and "A", and then the search ends.
    std::size_t end = journal.rfind('\n');
    while (end != std::string::npos) {
        // At end 0 the search position end - 1 would wrap around and find a break further on, so
        // that case is kept apart.
        const std::size_t start = end == 0 ? 0 : journal.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos || end == 0 ? 0 : start + 1;
        std::uint64_t file = 0;
        std::string_view line;
        if (ReadLine(std::string_view(journal).substr(from, end - from), file, line)) {
            // The last whole line alone decides. Lines before it are not tried once it names
            // another file.
            if (file != Checksum(fileText)) {
                return false; // it continues a file replaced since: that file is newer
            }
            state.assign(line);
            return true;
        }
        end = from == 0 ? std::string::npos : from - 1;
    }
    return false;
}

} // namespace

// Follows the same choice as Load but has no side effects: a stale journal stays where it is. A
// missing file counts as empty text, which a journal begun before the first fold continues.
std::string FilePreferences::SavedText(const std::string& path) {
    std::string text, journal, state, error;
    const DataFile::ReadStatus status = DataFile::Read(path, kMaxBytes, text, error);
    if (status != DataFile::ReadStatus::Ok && status != DataFile::ReadStatus::Missing) {
        return {};
    }
    if (DataFile::Read(path + ".journal", kFoldBytes + 2 * kMaxBytes, journal, error) ==
            DataFile::ReadStatus::Ok &&
        LastJournaled(journal, text, state)) {
        return state;
    }
    return text;
}

// Sets `text` only when it returns true. A journal that cannot be read is left in place, while one
// that was read and does not continue the file is removed.
bool FilePreferences::Recover(const std::string& fileText, std::string& text) {
    std::string journal, error;
    switch (DataFile::Read(m_JournalPath, kFoldBytes + 2 * kMaxBytes, journal, error)) {
    case DataFile::ReadStatus::Missing:
        return false;
    case DataFile::ReadStatus::Ok:
        break;
    default:
        Log::Warning("[Preferences] " + m_JournalPath + " could not be read (" + error +
                     "); the game starts from " + m_Path);
        return false;
    }
    if (LastJournaled(journal, fileText, text)) {
        // The bytes already there count towards the next fold, so a journal carried over several
        // sessions does not start from zero each time.
        m_JournalBytes = journal.size();
        return true;
    }
    ::unlink(m_JournalPath.c_str()); // nothing in it is newer than the file
    return false;
}

void FilePreferences::Load() {
    std::string text, error;
    const DataFile::ReadStatus status = DataFile::Read(m_Path, kMaxBytes, text, error);
    bool journaled = false;
    if (status == DataFile::ReadStatus::Ok || status == DataFile::ReadStatus::Missing) {
        // Of the file's own text, taken before the journal's state replaces it: lines appended
        // later still continue this file, not the state recovered from the journal.
        m_FileChecksum = Checksum(text);
        std::string state;
        journaled = Recover(text, state);
        if (journaled) {
            text = std::move(state);
        }
    }
    switch (status) {
    case DataFile::ReadStatus::Missing:
        // With no file but a matching journal, the session before ended ahead of its first fold,
        // and its state is parsed like a file's.
        if (!journaled) {
            return; // a fresh install
        }
        break;
    case DataFile::ReadStatus::Ok:
        break;
    default:
        SetAside(error);
        return;
    }
    StrictJson::Result parsed = StrictJson::Parse(text, kMaxDepth);
    if (!parsed.value) {
        SetAside("it is " + parsed.error);
        return;
    }
    nlohmann::json& doc = *parsed.value;
    // contains() has to come before each operator[], which would add a null member to the document
    // instead of reporting that it is missing.
    if (!doc.is_object() || !doc.contains("ints") || !doc.contains("floats") || !doc["ints"].is_object() ||
        !doc["floats"].is_object()) {
        SetAside("expected an object with \"ints\" and \"floats\"");
        return;
    }
    // Values that cannot be used are dropped one by one; every other value is kept.
    std::vector<std::string> bad;
    // Keys given twice, without their section: "ints.coins" becomes "coins". Cutting at the first
    // dot keeps dots within the key itself. Neither value can be preferred, so the loops below
    // skip such a key in both sections.
    std::set<std::string> given;
    for (const std::string& d : parsed.duplicates) {
        bad.push_back(d + " (given twice)");
        std::size_t dot = d.find('.');
        given.insert(dot == std::string::npos ? d : d.substr(dot + 1));
    }
    for (auto it = doc["ints"].begin(); it != doc["ints"].end(); ++it) {
        int v = 0;
        if (given.count(it.key())) {
            continue;
        }
        // The loop over the floats makes the mirrored test, so a key in both sections is loaded
        // from neither and listed once for each. This keeps a key in at most one of the two maps.
        if (doc["floats"].contains(it.key())) {
            bad.push_back("ints." + it.key() + " (also a float)");
        } else if (!ToInt(*it, v)) {
            bad.push_back("ints." + it.key() + " (" + StrictJson::Describe(*it) +
                          ", expected a whole number from " + std::to_string(INT_MIN) + " to " +
                          std::to_string(INT_MAX) + ")");
        } else {
            m_Ints[it.key()] = v;
        }
    }
    for (auto it = doc["floats"].begin(); it != doc["floats"].end(); ++it) {
        float v = 0.0f;
        if (given.count(it.key())) {
            continue;
        }
        if (doc["ints"].contains(it.key())) {
            bad.push_back("floats." + it.key() + " (also a whole number)");
        } else if (!ToFloat(*it, v)) {
            bad.push_back("floats." + it.key() + " (" + StrictJson::Describe(*it) +
                          ", expected a finite number)");
        } else {
            m_Floats[it.key()] = v;
        }
    }
    if (bad.empty()) {
        return;
    }
    std::string list;
    for (std::size_t i = 0; i < bad.size() && i < kMaxListed; ++i) {
        list += (i ? ", " : "") + bad[i];
    }
    // With 12 bad values, ten are named and the list ends in "and 2 more".
    if (bad.size() > kMaxListed) {
        list += " and " + std::to_string(bad.size() - kMaxListed) + " more";
    }
    // Copied now, while the file still holds the dropped values; the next flush may replace it.
    std::string copy = KeepCopy();
    Changed(); // the next save leaves them out
    Log::Warning("[Preferences] " + m_Path + ": " + std::to_string(bad.size()) +
                 (bad.size() == 1 ? " saved value" : " saved values") +
                 " could not be used and start again from their defaults: " + list + copy);
}

// The first name not taken: ".damaged", then ".damaged-2", ".damaged-3" and so on, so files kept
// by earlier sessions are not overwritten.
std::string FilePreferences::FreeAsideName() const {
    std::string aside = m_Path + ".damaged";
    for (int n = 2; DataFile::Exists(aside); ++n) {
        aside = m_Path + ".damaged-" + std::to_string(n);
    }
    return aside;
}

// Moves the file instead of copying it, which frees its name for the next fold. When the move
// fails, m_Blocked makes every Flush return false for the rest of the session.
void FilePreferences::SetAside(const std::string& reason) {
    std::string aside = FreeAsideName();
    if (std::rename(m_Path.c_str(), aside.c_str()) != 0) {
        // It cannot be moved: leave it, and refuse to write over it either.
        Log::Error("[Preferences] " + m_Path + " could not be read (" + reason + ") nor moved aside (" +
                   std::strerror(errno) + "); progress will not be saved this session");
        m_SetAside = m_Path;
        m_Blocked = true;
        return;
    }
    m_SetAside = aside;
    // Without this, new journal lines would name the file that was moved away, and the next start
    // would ignore them.
    m_FileChecksum = Checksum({}); // no file now
    Log::Warning("[Preferences] " + m_Path + " could not be read (" + reason + "); it was kept as " + aside +
                 " and the game starts from defaults");
}

// Returns the tail of a warning, which is why it starts with "; ". Later calls name the first
// copy, since the file may have been rewritten by then. A failed attempt leaves m_CopyKept false,
// so the next call tries again.
std::string FilePreferences::KeepCopy() {
    if (m_CopyKept) {
        return "; the file as it was is kept as " + m_SetAside;
    }
    std::string text, error;
    std::string aside = FreeAsideName();
    if (DataFile::Read(m_Path, kMaxBytes, text, error) != DataFile::ReadStatus::Ok ||
        !DataFile::Replace(aside, text, error)) {
        return "; no copy of the file could be kept (" + error + ")";
    }
    m_CopyKept = true;
    m_SetAside = aside;
    return "; the file as it was is kept as " + aside;
}

// For a value that loaded well but that the caller cannot use. The copy is made before the key
// goes; the removal itself reaches the disk with the next Flush.
void FilePreferences::Discard(const std::string& key, const std::string& problem) {
    if (!HasKey(key)) {
        return;
    }
    std::string copy = KeepCopy();
    DeleteKey(key);
    Log::Warning("[Preferences] " + m_Path + ": the saved " + key + " " + problem +
                 "; it starts again from its default" + copy);
}

bool FilePreferences::HasKey(const std::string& key) const {
    return m_Ints.count(key) != 0 || m_Floats.count(key) != 0;
}

// A key saved as a float is not converted: it gives the default here, as an unknown key does.
int FilePreferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_Ints.find(key);
    return it == m_Ints.end() ? defaultValue : it->second;
}

float FilePreferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = m_Floats.find(key);
    return it == m_Floats.end() ? defaultValue : it->second;
}

void FilePreferences::SetInt(const std::string& key, int value) {
    auto it = m_Ints.find(key);
    // Setting the same value again leaves the store clean, so a following Flush writes nothing.
    // Returning before the erase is fine because a key found here is not in m_Floats.
    if (it != m_Ints.end() && it->second == value) {
        return;
    }
    // The key changes type: left in both maps, it would be written to both sections and dropped by
    // the next Load.
    m_Floats.erase(key);
    m_Ints[key] = value;
    Changed();
}

void FilePreferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no such number: it would be written as null and lose the whole file.
        Log::Error("[Preferences] Refused to save " + key + ": " + std::to_string(value) +
                   " is not a finite number; it keeps its value");
        return;
    }
    auto it = m_Floats.find(key);
    if (it != m_Floats.end() && it->second == value) {
        return;
    }
    m_Ints.erase(key);
    m_Floats[key] = value;
    Changed();
}

void FilePreferences::DeleteKey(const std::string& key) {
    // The sum makes both erases run; with || the second would be skipped after a hit.
    if (m_Ints.erase(key) + m_Floats.erase(key) > 0) {
        Changed();
    }
}

void FilePreferences::DeleteAll() {
    if (!m_Ints.empty() || !m_Floats.empty()) {
        Changed();
    }
    m_Ints.clear();
    m_Floats.clear();
}

// True means the state was handed over, not that it is on disk; FinishSaving waits for that. On
// failure m_Dirty stays set, so the next call tries again even if no value changed meanwhile.
bool FilePreferences::Flush() {
    if (m_Blocked) {
        return false;
    }
    if (!m_Dirty) {
        return true; // the file already holds every value
    }
    // As a JSON dump with an indent of one writes the document {"floats": {...}, "ints": {...}}.
    auto object = [this](const auto& values) {
        // With no floats and one int "coins" of 3, the text is {"floats": {}, "ints": {"coins":
        // 3}} spread over lines, an empty section staying on one.
        if (values.empty()) {
            m_Text.Raw("{}");
            return;
        }
        m_Text.Raw("{\n");
        bool first = true;
        for (const auto& [k, v] : values) {
            m_Text.Raw(first ? "  " : ",\n  ").String(k).Raw(": ");
            // The lambda is instantiated once per map, and the branch is chosen at compile time by
            // the value's type.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                m_Text.Number(static_cast<double>(v));
            } else {
                m_Text.Integer(v);
            }
            first = false;
        }
        m_Text.Raw("\n }");
    };
    m_Text.Clear();
    m_Text.Raw("{\n \"floats\": ");
    object(m_Floats);
    m_Text.Raw(",\n \"ints\": ");
    object(m_Ints);
    m_Text.Raw("\n}\n");
    std::string error;
    if (!(m_FoldBytes == 0 ? Fold(error) : AppendToJournal(error))) {
        m_WriteFailure.Failed("[Preferences] Cannot save progress to " + m_Path + ": " + error +
                              "; progress is not being saved (every later save tries again)");
        return false;
    }
    // Asked before Succeeded() records this flush, so that the recovery can be told from an
    // ordinary save.
    if (m_WriteFailure.Failing()) {
        Log::Info("[Preferences] Progress is saved again to " + m_Path);
    }
    m_WriteFailure.Succeeded();
    m_Dirty = false;
    m_Journaled = m_FoldBytes != 0;
    ++m_FilesWritten;
    // The line is already in the journal, so a failed fold does not fail the flush. m_JournalBytes
    // then stays at or above the limit, and the next flush that writes tries to fold again.
    if (m_Journaled && m_JournalBytes >= m_FoldBytes && !Fold(error)) {
        Log::Warning("[Preferences] Cannot write " + m_Path + " (" + error + "); the saves stay in " +
                     m_JournalPath);
    }
    return true;
}

bool FilePreferences::AppendToJournal(std::string& error) {
    // Saved after every coin: one line appended (a killed process loses nothing), its sync to
    // disk left to the sync thread.
    const std::string& text = m_Text.Text();
    // Room for both checksums and the spaces after them, 34 characters; the digits are written
    // over the blanks.
    m_Line.assign(2 * kHex + 2, ' ');
    WriteHex(&m_Line[kHex + 1], m_FileChecksum);
    const std::size_t state = m_Line.size();
    // Leaves out the line break that Flush puts at the end of the text; the one that ends the
    // record is added last.
    m_Line.append(text, 0, text.size() - 1);
    for (std::size_t i = state; i < m_Line.size(); ++i) {
        if (m_Line[i] == '\n') {
            m_Line[i] = ' '; // the text's own line breaks; its strings have theirs escaped
        }
    }
    // Has to come after the file's checksum and the replaced line breaks, because it covers both.
    // ReadLine sums the same range, from position 17 up to the line's end.
    WriteHex(&m_Line[0], Checksum(std::string_view(m_Line).substr(kHex + 1)));
    m_Line.push_back('\n');
    // Opened by the first append and again after each fold. A failed open leaves the descriptor
    // negative, so the next flush tries once more.
    if (m_JournalFd < 0 && (m_JournalFd = DataFile::OpenForAppend(m_JournalPath, error)) < 0) {
        return false;
    }
    if (!DataFile::AppendRecordSyncedSoon(m_JournalFd, m_JournalPath, m_Line, error)) {
        return false;
    }
    m_JournalBytes += m_Line.size();
    return true;
}

// Replaces the file first and retires the journal after. If the replacement fails, nothing else is
// touched: the journal, its length and the checksum still belong together.
bool FilePreferences::Fold(std::string& error) {
    if (!DataFile::Replace(m_Path, m_Text.Text(), error, DataFile::Sync::Soon)) {
        return false;
    }
    // The journal now continues a file that is gone: whatever becomes of it, it is not read again.
    m_FileChecksum = Checksum(m_Text.Text());
    m_Journaled = false;
    m_JournalBytes = 0;
    // Freeing it waits for the disk: the sync thread does that, under a leftover's name.
    CloseJournal();
    // If the rename fails, the journal is unlinked directly; without a journal both calls fail and
    // do no harm. If the removal request is refused, the renamed file is unlinked on this thread.
    if (std::rename(m_JournalPath.c_str(), m_RetiredPath.c_str()) != 0) {
        ::unlink(m_JournalPath.c_str());
    } else if (!BackgroundSync::RequestRemoval(m_RetiredPath.c_str())) {
        ::unlink(m_RetiredPath.c_str());
    }
    return true;
}

} // namespace engine
