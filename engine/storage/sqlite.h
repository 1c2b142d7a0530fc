#pragma once
// A thin RAII layer over the SQLite C API: a connection, prepared statements and errors that
// carry SQLite's result code. Only the save database uses it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

// Thrown by every call below that fails; code() is SQLite's primary result code.
class Error : public std::runtime_error {
 public:
  Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }
  // The file is damaged or is not a database at all.
  bool corrupt() const;

 private:
  int code_;
};

class Connection {
 public:
  // Opens (and with create, makes) the file. Throws Error.
  static Connection Open(const std::filesystem::path& path, bool create);

  // Runs one or more statements that return nothing useful. Throws Error.
  void Exec(const char* sql);
  // The first column of the first row of a statement, as text ("" when there is none).
  std::string QueryText(const char* sql);
  std::int64_t QueryInt(const char* sql);

  sqlite3* get() const { return db_.get(); }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  explicit Connection(sqlite3* db) : db_(db) {}
  std::unique_ptr<sqlite3, Closer> db_;
};

// A prepared statement. Binds take 1-based parameter indexes; columns are 0-based.
class Statement {
 public:
  Statement(const Connection& connection, const char* sql);  // throws Error

  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, double value);
  Statement& BindNull(int index);

  // Runs to the next row: true when there is one, false when done. Throws Error.
  bool Step();
  // Makes the statement ready to run again and drops the bound values.
  void Reset();

  bool IsNull(int column) const;
  bool IsText(int column) const;
  std::int64_t Int(int column) const;
  double Double(int column) const;
  std::string Text(int column) const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* s) const;
  };
  sqlite3* db_;
  std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

}  // namespace engine::sqlite
