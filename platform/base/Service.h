// How a lower layer reaches a higher one: through an interface of its own
// whose virtual bodies are the safe defaults. The higher layer installs its
// implementation at start-up; until it does, and after it is taken away,
// every call answers with the default.
//
//   class IReturnModified {                   // in the lower layer
//   public:
//       virtual ~IReturnModified() = default;
//       virtual void SetModified(BOOL) {}     // the safe default
//   };
//   TheService<IReturnModified>().SetModified(TRUE);
//   InstallService<IReturnModified>(&theApp); // once, at start-up
#pragma once

template <class Interface>
class CService {
public:
    static Interface& Get() { return s_installed ? *s_installed : s_default; }
    // Not owned. Answers the implementation it replaces; null puts the
    // default back.
    static Interface* Install(Interface* implementation)
    {
        Interface* previous = s_installed;
        s_installed = implementation;
        return previous;
    }
    static bool IsInstalled() { return s_installed != nullptr; }

private:
    static inline Interface s_default{};
    static inline Interface* s_installed = nullptr;
};

template <class Interface>
Interface& TheService()
{
    return CService<Interface>::Get();
}

template <class Interface>
Interface* InstallService(Interface* implementation)
{
    return CService<Interface>::Install(implementation);
}

// Installs an implementation for the life of the scope (tests) and puts
// back the one it replaced.
template <class Interface>
class CServiceScope {
public:
    explicit CServiceScope(Interface* implementation) : m_previous(InstallService(implementation)) {}
    ~CServiceScope() { InstallService(m_previous); }
    CServiceScope(const CServiceScope&) = delete;
    CServiceScope& operator=(const CServiceScope&) = delete;

private:
    Interface* m_previous;
};
