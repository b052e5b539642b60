#pragma once

#include "VnGraphThinData.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The host's side for the tests: channels to list, answers to give, and a record of every call.
class FakeCallbacks : public VnGraphThinDataCallbacks {
public:
    struct Channel {
        QString name;
        std::int64_t interval;
    };
    struct Message {
        QString caption;
        QString text;
        QWidget* owner;
    };
    // The getters of one condition in their order.
    struct Run {
        int chIndex;
        std::int64_t interval;
        int values[9];  // method, base, result time, invalid mode, correct offset, shift back,
                        // show in data list, delete source, preview
    };

    QString GetFavoritePath() override
    {
        ++pathCalls;
        return path;
    }

    void EnumChs(VnThinDataSrcChannels* sink) override
    {
        ++enumerations;
        for (const Channel& c : channels)
            sink->Add(c.name, c.interval);
    }

    int Execute(const VnThinDataCondition* c) override
    {
        runs.push_back({c->GetChIndex(), c->GetInterval(),
                        {c->GetCalcMethod(), c->GetBase(), c->GetResultTime(), c->GetInvalidMode(),
                         c->GetCorrectOffset(), c->GetShiftBack(), c->GetShowInDataList(), c->GetDeleteSource(),
                         c->GetPreview()}});
        if (onExecute)
            onExecute(*c);
        return 1;
    }

    int ShowConfirm(const QString& caption, const QString& text, QWidget* owner) override
    {
        confirms.push_back({caption, text, owner});
        return confirmAnswer;
    }

    void ShowFailed(const QString& caption, const QString& text, QWidget* owner) override
    {
        failures.push_back({caption, text, owner});
    }

    void OnClose() override { ++closes; }

    QString path;
    std::vector<Channel> channels;
    int confirmAnswer = 1;
    std::function<void(const VnThinDataCondition&)> onExecute;

    int pathCalls = 0;
    int enumerations = 0;
    int closes = 0;
    std::vector<Run> runs;
    std::vector<Message> confirms;
    std::vector<Message> failures;
};
