#pragma once

#include "platform/ProgramFolder.h"
#include "services/AboutPage.h"
#include "services/Chapter.h"
#include "services/ClickEvent.h"
#include "ui/CircleLabel.h"

#include <functional>
#include <string>

namespace verda {

class HyperLink;
class TextButton;

// The credits: "ABOUT", two glowing bubbles with who made the game, OK back to the main
// menu, and a link line in the lower left corner that opens the game's page.
class ChapterAbout : public Chapter, public ClickEvent {
public:
    // The link opens the page at the address (services/AboutPage.h); without one there is no
    // link line.
    explicit ChapterAbout(std::string page = aboutPage(programFolder()));

    // Keeps the link line just inside the lower left corner of the view.
    void resize(int width, int height) override;
    void keyDown(int key) override;
    void render(int dt) override;
    // Nothing on it moves that a player would miss: it is drawn again only for input.
    bool pictureChanges() const override { return false; }
    void onClick(Control* control) override;

    // How the link's page is opened: the system's browser unless a test listens instead.
    void setUrlOpener(std::function<void(const std::string&)> opener) { openPage = std::move(opener); }

    // The link line as shown: the address without its scheme.
    static std::string shownAddress(const std::string& url);

    TextButton* okButton() const { return ok; }
    // The link line, or null when there is no page to open.
    HyperLink* link() const { return pageLink; }
    const std::string& page() const { return pageAddress; }

private:
    void backToMainMenu();

    CircleLabel designLabel;
    CircleLabel musicLabel;
    std::string pageAddress;
    TextButton* ok;
    HyperLink* pageLink = nullptr;
    std::function<void(const std::string&)> openPage;
};

} // namespace verda
