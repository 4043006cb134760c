#pragma once
// One installed implementation per service interface (message box, progress,
// profile, shell, clipboard, file dialog, clock ...). The program installs its Qt
// implementations at start-up; tests swap in scripted ones with ScopedService,
// which puts the previous one back when it goes out of scope.
//
//   platform::ScopedService<platform::IMessageBox> boxes(recorder);

namespace platform {

template <class Interface>
class Service {
 public:
  // The installed implementation, or the interface's fallback (DefaultService,
  // declared next to each interface) when none is installed.
  static Interface& Get() { return current_ ? *current_ : DefaultService(static_cast<Interface*>(nullptr)); }
  static Interface* Install(Interface* implementation) {
    Interface* previous = current_;
    current_ = implementation;
    return previous;
  }

 private:
  static inline Interface* current_ = nullptr;
};

template <class Interface>
class ScopedService {
 public:
  explicit ScopedService(Interface& implementation)
      : previous_(Service<Interface>::Install(&implementation)) {}
  ~ScopedService() { Service<Interface>::Install(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  Interface* previous_;
};

}  // namespace platform
