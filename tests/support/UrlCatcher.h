// Catches the addresses the program hands to the system (web and mail) for the life of the object.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher();
    ~UrlCatcher() override;
    QStringList opened;

public slots:
    void open(const QUrl& url);
};
