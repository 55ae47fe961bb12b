// What the copy lists of pages need of the tax forms above them: the
// deletion of a form copy with the checks and questions every host of a
// deletion shares. The program installs the forms' deletion at start-up;
// until it does, nothing is deleted and nothing is asked.
#pragma once

#include <functional>

#include "core/FormAddress.h"
#include "platform/base/Service.h"

class CFormManager;
class CTaxModule;

class IPageCopyDeletion {
public:
    virtual ~IPageCopyDeletion() = default;
    // The copy at the address (module number, category 0, form, copy,
    // field 0) of the module and its form manager; refresh runs after the
    // copy was deleted.
    virtual void DeleteCopy(const FormAddress& /*address*/, CTaxModule* /*module*/, CFormManager* /*manager*/,
                            const std::function<void()>& /*refresh*/)
    {
    }
};

inline IPageCopyDeletion& ThePageCopyDeletion() { return TheService<IPageCopyDeletion>(); }

// The deletion through a function of that shape (its answer is not read),
// one object per function for the life of the program:
//   InstallService<IPageCopyDeletion>(PageCopyDeletionThrough<&DeleteIt>());
template <auto Delete>
IPageCopyDeletion* PageCopyDeletionThrough()
{
    class Through : public IPageCopyDeletion {
    public:
        void DeleteCopy(const FormAddress& address, CTaxModule* module, CFormManager* manager,
                        const std::function<void()>& refresh) override
        {
            Delete(address, module, manager, refresh);
        }
    };
    static Through one;
    return &one;
}
