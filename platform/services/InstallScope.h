#pragma once
// Installs an object of the process (the services, the resource tables, the report host ...) for
// the lifetime of a scope and puts back the one it replaced. `install` takes the object (not
// owned; null for none) and returns the one it replaces.

template <typename T, T* (*install)(T*)> class InstallScope {
public:
    explicit InstallScope(T& object) : previous_(install(&object)) {}
    ~InstallScope() { install(previous_); }
    InstallScope(const InstallScope&) = delete;
    InstallScope& operator=(const InstallScope&) = delete;

private:
    T* previous_;
};
