/*
 * Wraps SQLite handles so that a failing open, exec, prepare, bind or step is thrown as an Error
 * and the owners' destructors release the handles. A Connection runs plain SQL directly or backs a
 * Statement, which is prepared once, bound, stepped row by row and read by column. Fail builds the
 * errors of the calls other than Step, which has to reset its statement before it throws.
 */
#include "engine/storage/sqlite.h"

#include <sqlite3.h>

namespace engine::sqlite {
namespace {

// db is null when SQLite could not even allocate a handle; the text then comes from the code
// alone. The mask keeps the primary code in the low byte: 266, a read error, becomes 10,
// SQLITE_IOERR.
[[noreturn]] void Fail(sqlite3* db, int rc, std::string_view what) {
  std::string message(what);
  message += ": ";
  message += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  throw Error(rc & 0xff, message);
}

}  // namespace

bool Error::corrupt() const { return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB; }

// The v2 close waits for unfinalized statements, so a Statement that outlives its Connection still
// has a valid handle behind db_.
void Connection::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Connection Connection::Open(const std::filesystem::path& path, bool create) {
  sqlite3* raw = nullptr;
  // NOMUTEX drops SQLite's lock per connection, so two threads must not use one connection at the
  // same time.
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Connection connection(raw);  // closes even a half-opened handle
  if (rc != SQLITE_OK) Fail(raw, rc, "open " + path.string());
  sqlite3_extended_result_codes(raw, 0);
  return connection;
}

void Connection::Exec(const char* sql) {
  const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db_.get(), rc, sql);
}

std::string Connection::QueryText(const char* sql) {
  Statement s(*this, sql);
  return s.Step() ? s.Text(0) : std::string();
}

// A result of 0 can also mean no row or a NULL column.
std::int64_t Connection::QueryInt(const char* sql) {
  Statement s(*this, sql);
  return s.Step() ? s.Int(0) : 0;
}

void Statement::Finalizer::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

Statement::Statement(const Connection& connection, const char* sql) : db_(connection.get()) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
  // Ownership is taken before the check; after a failed prepare raw is null and there is nothing
  // to finalize.
  stmt_.reset(raw);
  if (rc != SQLITE_OK) Fail(db_, rc, sql);
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view may refer to a
  // temporary. A view with a null data pointer binds NULL, not "".
  const int rc = sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) Fail(db_, rc, "bind");
  return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
  const int rc = sqlite3_bind_int64(stmt_.get(), index, value);
  if (rc != SQLITE_OK) Fail(db_, rc, "bind");
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  const int rc = sqlite3_bind_double(stmt_.get(), index, value);
  if (rc != SQLITE_OK) Fail(db_, rc, "bind");
  return *this;
}

Statement& Statement::BindNull(int index) {
  const int rc = sqlite3_bind_null(stmt_.get(), index);
  if (rc != SQLITE_OK) Fail(db_, rc, "bind");
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Take the message first: the reset that readies the statement for its next use may clear it.
  const Error error(rc & 0xff, std::string(sqlite3_sql(stmt_.get())) + ": " + sqlite3_errmsg(db_));
  sqlite3_reset(stmt_.get());
  throw error;
}

// sqlite3_reset keeps the bound values, hence the second call; a parameter not bound again then
// reads as NULL. Binding after a Step that returned normally needs this first, or SQLite reports
// misuse.
void Statement::Reset() {
  sqlite3_reset(stmt_.get());
  sqlite3_clear_bindings(stmt_.get());
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL; }
bool Statement::IsText(int column) const { return sqlite3_column_type(stmt_.get(), column) == SQLITE_TEXT; }
std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_.get(), column); }
double Statement::Double(int column) const { return sqlite3_column_double(stmt_.get(), column); }

std::string Statement::Text(int column) const {
  // The text call comes first because it may convert the column to UTF-8, and the byte count must
  // be that of the converted text.
  const auto* p = sqlite3_column_text(stmt_.get(), column);
  const int n = sqlite3_column_bytes(stmt_.get(), column);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

}  // namespace engine::sqlite
