/*
 * Hands functors to the user-interface thread and implements the question and error functors.
 */
#include "app/core/IFunctor.h"

#include "app/core/AppStuff.h"

IFunctor::~IFunctor() = default;

void RunFunctor(IFunctor& functor)
{
    RunOnUiThread([&functor] { functor.Run(); });
}

void ShowConfirmFunctor::Run()
{
    answer = ShowConfirm(caption, text, owner) ? 1 : 0;
}

void ShowFaildFunctor::Run()
{
    ShowError(caption, text, owner);
}
