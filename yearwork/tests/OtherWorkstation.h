#pragma once
// Another workstation's work in a test: run on a thread and a connection of its own while the
// test's own work holds the database.

#include "db/tests/DbTestSupport.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

class COtherWorkstation {
public:
    COtherWorkstation() = default;
    COtherWorkstation(const COtherWorkstation&) = delete;
    COtherWorkstation& operator=(const COtherWorkstation&) = delete;
    ~COtherWorkstation() { finish(); }

    // Starts `work`. On the server it returns once the work is done or waits for a lock (one more
    // session of the database waiting than before); on the file database at once.
    void start(dbtest::Environment& env, std::function<void(const _ConnectionPtr&)> work) {
        finish();
        done = false;
        error = RWCString();
        const bool server = env.engine() == dbtest::Engine::PostgreSQL;
        const long waitingBefore = server ? waitingSessions(env) : 0;
        thread_ = std::thread([this, &env, work] {
            CoInitialize(nullptr);
            try {
                _ConnectionPtr own = env.open();
                work(own);
                own->Close();
            } catch (const _com_error& e) {
                error = RWCString(e.Description());
            }
            CoUninitialize();
            done = true;
        });
        while (server && !done && waitingSessions(env) <= waitingBefore) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Waits for the work to end.
    void finish() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    std::atomic<bool> done{false};
    // The text of the work's failure; empty when it did its work.
    RWCString error;

private:
    static long waitingSessions(const dbtest::Environment& env) {
        return env.count("SELECT * FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND datname = "
                         "current_database()");
    }

    std::thread thread_;
};
