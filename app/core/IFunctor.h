#pragma once

#include <QString>

#include <utility>

class QWidget;

// A task that code off the user-interface thread hands to that thread: RunFunctor runs it there
// and returns when it has run, so the functor may live on the caller's stack and carry its result
// back.
class IFunctor {
public:
    virtual ~IFunctor();
    virtual void Run() = 0;
};

// Runs the functor on the user-interface thread (RunOnUiThread): directly when called there.
void RunFunctor(IFunctor& functor);

// The question box (ShowConfirm) of a worker: answer 1 for Yes, 0 otherwise.
class ShowConfirmFunctor : public IFunctor {
public:
    ShowConfirmFunctor(QWidget* owner, QString caption, QString text)
        : owner(owner), caption(std::move(caption)), text(std::move(text))
    {
    }
    void Run() override;

    QWidget* owner;
    QString caption;
    QString text;
    int answer = 0;
};

// The error box (ShowError) of a worker.
class ShowFaildFunctor : public IFunctor {
public:
    ShowFaildFunctor(QWidget* owner, QString caption, QString text)
        : owner(owner), caption(std::move(caption)), text(std::move(text))
    {
    }
    void Run() override;

    QWidget* owner;
    QString caption;
    QString text;
};
