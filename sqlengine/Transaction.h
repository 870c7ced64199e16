#pragma once

class Database;

// A transaction that rolls back unless committed: nothing half-done survives
// an exception thrown between begin and commit.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& database_;
    bool pending_ = true;
};
