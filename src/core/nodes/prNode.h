#pragma once
// The object behind every entry of the device tree: root, port or
// instrument. It knows its caption, makes its page on demand and, for an
// instrument, owns the registers.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class TprNode;

// A page made for a node, parented to the host and shown by the factory.
using PageFactory = std::function<QWidget*(TprNode& node, QWidget* host)>;

// What a page offers to the node's configuration commands.
class ConfigPage {
public:
    virtual ~ConfigPage() = default;
    virtual void SaveConfigFile(const QStringList& idNames, const QStringList& paramNames) = 0;
    virtual void LoadConfigFile() = 0;
};

class TprNode : public QObject {
    Q_OBJECT
public:
    explicit TprNode(QObject* owner = nullptr);
    ~TprNode() override;

    QString Caption() const { return caption_; }
    QString Description() const { return description_; }
    QWidget* Form() const { return form_; }
    const PageFactory& FormClass() const { return formClass_; }
    QWidget* Host() const { return host_; }
    bool Active() const { return active_; }
    bool Enabled() const { return enabled_; }
    TprNode* Port() const { return port_; }
    bool ConfigSupported() const { return configSupported_; }

    void SetCaption(const QString& v) { caption_ = v; }
    void SetDescription(const QString& v) { description_ = v; }
    void SetForm(QWidget* v) { form_ = v; }
    void SetFormClass(PageFactory v) { formClass_ = std::move(v); }
    void SetHost(QWidget* v) { host_ = v; }
    void SetEnabled(bool v) { enabled_ = v; }
    void SetPort(TprNode* v) { port_ = v; }
    void SetConfigSupported(bool v) { configSupported_ = v; }
    // Creates and shows the page, or releases it once the current event is done.
    void SetActive(bool v);

    virtual void SaveConfig();
    virtual void LoadConfig();

private:
    QString caption_;
    QString description_;
    QPointer<QWidget> form_;
    PageFactory formClass_;
    QWidget* host_ = nullptr;
    bool active_ = false;
    bool enabled_ = true;
    TprNode* port_ = nullptr;
    bool configSupported_ = false;
};
