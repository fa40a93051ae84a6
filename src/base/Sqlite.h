#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Base::Sqlite {

/// One run of a prepared statement; it must not outlive its database. After a failure it yields no rows.
class Statement {
public:
    /// Binds the next parameter. Texts and blobs are copied; an empty optional is NULL.
    Statement& Bind(std::integral auto value) { return BindInteger(static_cast<int64_t>(value)); }
    template <typename Enum>
    requires std::is_enum_v<Enum> Statement& Bind(Enum value) { return BindInteger(static_cast<int64_t>(value)); }
    Statement& Bind(double value);
    Statement& Bind(std::string_view text);
    Statement& Bind(std::span<const uint8_t> blob);
    Statement& Bind(std::nullopt_t);
    template <typename Value>
    Statement& Bind(const std::optional<Value>& value)
    {
        return value ? Bind(*value) : Bind(std::nullopt);
    }

    /// Moves to the next row; false after the last one and on failure.
    bool Step();

    /// Runs to the end and answers whether that went well.
    bool Run();
    bool Failed() const { return _failed; }

    /// Columns of the current row, counted from 0. NULL reads as 0 or empty. A blob is valid until the next step.
    bool IsNull(int column) const;
    int64_t Integer(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::span<const uint8_t> Blob(int column) const;

private:
    friend class Database;
    explicit Statement(const std::shared_ptr<sqlite3_stmt>& prepared);
    Statement& BindInteger(int64_t value);
    Statement& Check(int result);

    std::shared_ptr<sqlite3_stmt> _statement; ///< Resets the prepared statement when let go.
    int _bound = 0;
    bool _failed = false;
};

/// A connection that keeps its prepared statements. It takes no lock: its owner serialises the calls.
class Database {
public:
    Database() = default;
    /// SQLite's busy handler holds on to the object.
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    /// How long a statement waits while another connection holds the file, and all the statements of an edit
    /// together.
    static constexpr std::chrono::milliseconds kBusyWait{2000};

    /// Opens for reading and writing.
    bool Open(const std::string& path, bool create = true);
    /// Opens a file that exists for reading only: no statement can change it.
    bool OpenToRead(const std::string& path);
    /// The connection is gone either way; answers SQLite's reason when it could not close the file cleanly.
    std::optional<std::string> Close();
    bool IsOpen() const { return _connection != nullptr; }

    /// One statement, with a value for each "?".
    Statement Query(std::string_view sql, const auto&... values)
    {
        Statement statement = Prepare(sql);
        (statement.Bind(values), ...);
        return statement;
    }

    bool Execute(std::string_view sql, const auto&... values) { return Query(sql, values...).Run(); }

    /// Several statements without values, such as a schema.
    bool ExecuteScript(const std::string& sql);

    int64_t LastInsertedRow() const;
    int ChangedRows() const;
    bool InTransaction() const;

    /// From now until `EndEdit`, the statements share one wait of `kBusyWait` for other connections, so that an
    /// edit holds its thread no longer than that, however many statements it runs. Outside an edit each statement
    /// waits on its own.
    void BeginEdit() { _editWaitLeft = kBusyWait; }
    void EndEdit() { _editWaitLeft.reset(); }

    /// SQLite's own words and code for the last failure.
    std::string ErrorMessage() const;
    int ErrorCode() const;
    /// Whether the last failure came from another connection that held the file.
    bool FoundFileInUse() const;
    /// Whether the last failure came from a file that is corrupt or no database.
    bool FoundDamage() const;

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
    };

    bool OpenWith(const std::string& path, int flags);
    /// SQLite's busy handler: answers whether to try the statement again. `count` is 0 at the first try of a lock.
    static int WaitForOtherConnection(void* database, int count);
    Statement Prepare(std::string_view sql);

    std::unique_ptr<sqlite3, Closer> _connection;
    std::map<std::string, std::shared_ptr<sqlite3_stmt>, std::less<>> _prepared;
    int _openResult = 0;
    /// What the statement under way may still wait for another connection.
    std::chrono::milliseconds _statementWaitLeft{0};
    /// Set within an edit: what all its statements together may still wait.
    std::optional<std::chrono::milliseconds> _editWaitLeft;
};

} // namespace Base::Sqlite
