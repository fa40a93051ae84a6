#include "base/Sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <thread>

namespace Base::Sqlite {

Statement::Statement(const std::shared_ptr<sqlite3_stmt>& prepared)
    : _statement(prepared.get(),
                 [owner = prepared](sqlite3_stmt* statement) {
                     if (statement) {
                         sqlite3_reset(statement);
                         sqlite3_clear_bindings(statement);
                     }
                 })
    , _failed(!prepared)
{
}

Statement& Statement::Check(int result)
{
    _failed |= result != SQLITE_OK;
    return *this;
}

Statement& Statement::BindInteger(int64_t value)
{
    return Check(sqlite3_bind_int64(_statement.get(), ++_bound, value));
}

Statement& Statement::Bind(double value)
{
    return Check(sqlite3_bind_double(_statement.get(), ++_bound, value));
}

Statement& Statement::Bind(std::string_view text)
{
    // A null pointer would bind NULL.
    const char* characters = text.empty() ? "" : text.data();
    return Check(
        sqlite3_bind_text64(_statement.get(), ++_bound, characters, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

Statement& Statement::Bind(std::span<const uint8_t> blob)
{
    return Check(sqlite3_bind_blob64(_statement.get(), ++_bound, blob.data(), blob.size(), SQLITE_TRANSIENT));
}

Statement& Statement::Bind(std::nullopt_t)
{
    return Check(sqlite3_bind_null(_statement.get(), ++_bound));
}

bool Statement::Step()
{
    if (_failed)
        return false;
    const int result = sqlite3_step(_statement.get());
    _failed = result != SQLITE_ROW && result != SQLITE_DONE;
    return result == SQLITE_ROW;
}

bool Statement::Run()
{
    while (Step()) {}
    return !_failed;
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(_statement.get(), column) == SQLITE_NULL;
}

int64_t Statement::Integer(int column) const
{
    return sqlite3_column_int64(_statement.get(), column);
}

double Statement::Real(int column) const
{
    return sqlite3_column_double(_statement.get(), column);
}

std::string Statement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement.get(), column));
    return text ? std::string(text, sqlite3_column_bytes(_statement.get(), column)) : std::string();
}

std::span<const uint8_t> Statement::Blob(int column) const
{
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(_statement.get(), column));
    return {bytes, static_cast<size_t>(sqlite3_column_bytes(_statement.get(), column))};
}

void Database::Closer::operator()(sqlite3* connection) const
{
    sqlite3_close_v2(connection);
}

bool Database::Open(const std::string& path, bool create)
{
    return OpenWith(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
}

bool Database::OpenToRead(const std::string& path)
{
    return OpenWith(path, SQLITE_OPEN_READONLY);
}

bool Database::OpenWith(const std::string& path, int flags)
{
    Close();
    sqlite3* connection = nullptr;
    _openResult = sqlite3_open_v2(path.c_str(), &connection, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    _connection.reset(connection);
    if (_openResult != SQLITE_OK) {
        Close();
        return false;
    }
    // Another connection to the file, such as a second reading of an open project while a movie made for it on a
    // worker is recorded, holds it only for the length of a statement or a commit: wait for it rather than fail.
    sqlite3_busy_handler(connection, WaitForOtherConnection, this);
    return true;
}

int Database::WaitForOtherConnection(void* database, int count)
{
    using std::chrono::milliseconds;
    auto& self = *static_cast<Database*>(database);
    if (count == 0)
        self._statementWaitLeft = kBusyWait;
    milliseconds& left = self._editWaitLeft ? *self._editWaitLeft : self._statementWaitLeft;
    if (left <= milliseconds(0))
        return 0;

    // Short at first, as most holders let go within a statement.
    const milliseconds pause = std::min(left, milliseconds(std::clamp(5 * count, 1, 25)));
    std::this_thread::sleep_for(pause);
    left -= pause;
    return 1;
}

std::optional<std::string> Database::Close()
{
    _prepared.clear();
    if (!_connection)
        return std::nullopt;

    // Forgotten either way: a connection that SQLite would not close cannot be closed later either.
    sqlite3* connection = _connection.release();
    if (sqlite3_close_v2(connection) == SQLITE_OK)
        return std::nullopt;
    return sqlite3_errmsg(connection);
}

Statement Database::Prepare(std::string_view sql)
{
    // A statement that is still running further up the stack cannot serve twice.
    const auto kept = _prepared.find(sql);
    if (kept != _prepared.end() && kept->second.use_count() == 1)
        return Statement(kept->second);

    sqlite3_stmt* statement = nullptr;
    if (IsOpen())
        sqlite3_prepare_v2(_connection.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (!statement)
        return Statement(nullptr);

    const std::shared_ptr<sqlite3_stmt> prepared(statement, sqlite3_finalize);
    _prepared.emplace(sql, prepared);
    return Statement(prepared);
}

bool Database::ExecuteScript(const std::string& sql)
{
    return IsOpen() && sqlite3_exec(_connection.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

int64_t Database::LastInsertedRow() const
{
    return IsOpen() ? sqlite3_last_insert_rowid(_connection.get()) : 0;
}

int Database::ChangedRows() const
{
    return IsOpen() ? sqlite3_changes(_connection.get()) : 0;
}

bool Database::InTransaction() const
{
    return IsOpen() && !sqlite3_get_autocommit(_connection.get());
}

std::string Database::ErrorMessage() const
{
    return IsOpen() ? sqlite3_errmsg(_connection.get()) : sqlite3_errstr(ErrorCode());
}

int Database::ErrorCode() const
{
    if (IsOpen())
        return sqlite3_errcode(_connection.get());
    return _openResult != SQLITE_OK ? _openResult : SQLITE_MISUSE;
}

bool Database::FoundFileInUse() const
{
    const int code = ErrorCode() & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool Database::FoundDamage() const
{
    // A header that names an unknown format gives the plain error.
    const int code = ErrorCode();
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
}

} // namespace Base::Sqlite
