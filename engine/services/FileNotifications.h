#pragma once

#include "engine/core/WriteFailureLog.h"
#include "engine/services/NotificationService.h"

#include <map>
#include <string>

namespace engine {

// The desktop's stand-in for a phone's notifications: the schedule is kept in a JSON file in
// the data folder, so it can be inspected; nothing is shown. Reads the local clock. The file
// is replaced atomically on every change.
class FileNotifications : public NotificationService {
public:
    explicit FileNotifications(std::string path);

    std::int64_t Now() const override;
    Status GetStatus(int id) const override;
    void Cancel(int id) override;
    void RegisterChannel(const Channel& channel) override;
    void Send(const Notification& notification) override;

private:
    void Save();

    std::string m_Path;
    std::map<int, Notification> m_Pending;
    std::map<std::string, Channel> m_Channels;
    WriteFailureLog m_WriteFailure;
};

} // namespace engine
