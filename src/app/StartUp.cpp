/*
 * Runs the start-up steps in a fixed order on the shared context: number format, English texts, a
 * cleared password and identity, the port-list mode, the settings, the remembered port, then a new
 * empty configuration. Settings are read before the port check because the check works on the
 * remembered port, which is then written back at once.
 */
#include "app/StartUp.h"

#include "app/AppContext.h"
#include "ui/BuiltInTexts.h"

#include <QString>

namespace kpt740 {

// True only for Windows NT version 6.0; when no system version is known the caller sets false.
bool UsesFixedPortList(int major, int minor, bool windowsNt) {
    return windowsNt && major == 6 && minor == 0;
}

void RunStartUpSequence(AppContext& context) {
    context.decimalSeparator.useDot(context.environment.userLocale);

    context.setLanguage(kEnglish);

    context.password.clear();
    context.workspace.identity = Identity{};

    if (const auto& os = context.environment.os) {
        context.FixedPortList = UsesFixedPortList(os->major, os->minor, os->windowsNt);
    } else {
        context.prompter().tell(nullptr, QString::fromLatin1(builtin::kUnknownSystem));
        context.FixedPortList = false;
    }

    context.values = context.settings.readAppSettings();

    // With a fixed port list the remembered port is kept as it stands, unchecked.
    if (!context.FixedPortList) {
        std::vector<int> listed;
        for (const ListedPort& port : context.ports().ports()) {
            listed.push_back(port.number);
        }
        // A remembered port whose adapter is unplugged now keeps its number: it is used again
        // when the adapter comes back, instead of being replaced by some other port.
        if (!context.ports().knownPort(context.values.comPort)) {
            context.values.comPort = ValidatedPort(context.values.comPort, listed);
        }
    }
    if (context.values.IsFirstRun) {
        // Only the stored flag becomes 0; context.values still says first run for the rest of this
        // session.
        context.settings.write(kSettingsSection, "IsFirstRun", "0");
    }
    context.settings.write(kSettingsSection, "comPort", std::to_string(context.values.comPort));

    context.selectedRow = 0;
    context.selectedColumn = 0;
    context.workspace.setOptions(
        WorkspaceOptions{context.programFolder(), context.values.FactoryFres});
    context.workspace.NewConfiguration();
    context.workspace.embedded = DefaultEmbeddedInfo(context.environment.today);
}

} // namespace kpt740
