#pragma once
// The base of a screen's page logic. A page says once what it is: its page name, its ControlEvents,
// its back handler, the names it uses beyond its kept controls (clips it plays, controls it
// reaches through the facade), and each control it keeps, as a member handle carrying its name:
//
//   class PausePage final : public Page<> {
//    public:
//     explicit PausePage(Game& game);   // : Page(game, kSpec)
//     int Event_Continue(std::string_view msg, int p0, int p1);
//    private:
//     PageControl m_box{*this, "minibox_1", {"ani_pause"}};
//     PageControls<3> m_stars{*this, "li_star"};          // li_star1 … li_star3
//     PageRows<2> m_rows{*this, "list_score", "item_score", {"item_title", "item_value"}};
//   };
//
// From that the base gives the binding table (ControlEvents) and the name table (LayoutNames: the
// bound controls of the page, its kept controls and its other names, for the layout contract test), finds every handle at EventInit in declaration order (a name the
// layout lacks is logged and counted by strict mode; the handle stays empty and every step on it
// does nothing), and routes the back key (`kBackKey`) to the back handler. Names are views: give
// literals or static arrays. Nothing allocates after EventInit except a list's first use of a row
// it has not made before.

#include <array>
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ui_control.h"
#include "platform/ui_script.h"
#include "ui/page_script.h"
#include "ui/ui.h"

namespace tarvik {

class Game;

// Key codes the pages hear in EventKeyUp: the phone's back button and enter.
inline constexpr int kBackKey = 27;
inline constexpr int kEnterKey = 13;

// The back key's handler: a bound handler, called as its button's click ("BN_CLICK", 0, 0).
template <auto Method>
constexpr platform::NotifyHandler BackTo() {
  return &platform::detail::CallMethod<Method>;
}

// What a page declares once, at namespace scope in its .cpp.
struct PageSpec {
  std::string_view page;                            // the page's name in the layout
  std::span<const ControlEvent> events = {};        // bindings of the page's own controls
  std::span<const ControlEvent> foreign = {};       // bindings of other pages' controls
  std::span<const platform::LayoutName> uses = {};  // names it uses beyond its kept controls
  platform::NotifyHandler back = nullptr;           // the back key; none: OnKey hears it
};

class PageBase;

// A control handle of a page: found once at EventInit.
class PagePart {
 public:
  PagePart(const PagePart&) = delete;
  PagePart& operator=(const PagePart&) = delete;
  virtual ~PagePart() = default;

 protected:
  explicit PagePart(PageBase& page);
  // Finds the control(s) in the page; misses are logged and counted.
  virtual void Find(PageBase& page, platform::UiControl& root) = 0;
  friend class PageBase;
};

// The non-template half of the base: the game, the declaration, the kept controls and names.
class PageBase {
 public:
  PageBase(Game& game, const PageSpec& spec);
  PageBase(const PageBase&) = delete;
  PageBase& operator=(const PageBase&) = delete;

  const PageSpec& Spec() const { return m_spec; }
  std::span<const ControlEvent> Events() const { return m_events; }
  std::string_view PageName() const { return m_spec.page; }
  // Closes this page (the facade's Close: a page that is not open is logged).
  void ClosePage();

  // For the handles: registration at construction, lookups at EventInit.
  void AddPart(PagePart& part) { m_parts.push_back(&part); }
  void AddName(std::string_view control, std::string_view animation = {});
  // A name made at construction (a numbered control), kept for the whole run.
  std::string_view KeepName(std::string name);
  // The control named `name` under `scope`, or nothing with a log line and a strict-mode count.
  platform::UiControl* FindIn(platform::UiControl& scope, std::string_view name);

 protected:
  ~PageBase() = default;
  void FindParts(platform::UiControl& root);
  std::span<const platform::LayoutName> Names() const { return m_names; }

  Game& m_game;

 private:
  const PageSpec m_spec;
  std::vector<ControlEvent> m_events;
  std::vector<PagePart*> m_parts;
  std::vector<platform::LayoutName> m_names;
  std::deque<std::string> m_madeNames;  // a deque never moves its strings: the views stay valid
};

// The page base over a face (the class other layers call the page by) or the plain PageScript.
template <class Face = PageScript>
class Page : public Face, protected PageBase {
  static_assert(std::is_base_of_v<PageScript, Face>);

 public:
  Page(Game& game, const PageSpec& spec) : PageBase(game, spec) {}

  std::span<const ControlEvent> ControlEvents() const final { return Events(); }
  std::span<const platform::LayoutName> LayoutNames() const final { return Names(); }

  void EventInit(platform::UiControl& object) final {
    this->m_object = &object;
    FindParts(object);
    OnInit(object);
  }

  int EventKeyUp(int key) final { return key == kBackKey ? OnBack() : OnKey(key); }

 protected:
  // After every kept control was looked up: what else the page sets up once.
  virtual void OnInit(platform::UiControl& /*page*/) {}
  // The back key: the declared back handler, else OnKey. Pages return 1 for every key.
  virtual int OnBack() {
    if (!Spec().back) return OnKey(kBackKey);
    Spec().back(*this, "BN_CLICK", 0, 0);
    return 1;
  }
  // Every other key (developer shortcuts, enter).
  virtual int OnKey(int /*key*/) { return 1; }
};

// One kept control, by name; optionally looked up inside another kept control.
class PageControl final : public PagePart {
 public:
  // `clips`: the animations the page plays on it, for the name table.
  PageControl(PageBase& page, std::string_view name, std::initializer_list<std::string_view> clips = {});
  PageControl(PageBase& page, const PageControl& scope, std::string_view name,
              std::initializer_list<std::string_view> clips = {});

  platform::UiControl* get() const { return m_control; }
  operator platform::UiControl*() const { return m_control; }
  platform::UiControl* operator->() const { return m_control; }

  // Steps that do nothing when the layout lacks the control.
  void Show(bool visible) const;
  // Plays a clip once from its start unless told otherwise.
  void Play(std::string_view clip, bool loop = false, bool restart = true) const;
  void SetText(std::string_view text) const;
  void SetTextKey(std::string_view key) const;
  void SetImage(std::string_view image) const;

 private:
  void Find(PageBase& page, platform::UiControl& root) override;

  std::string_view m_name;
  const PageControl* m_scope = nullptr;
  platform::UiControl* m_control = nullptr;
};

// N numbered controls: `prefix` + 1 … N + `suffix` ("li_star" gives li_star1 to li_star3), or N
// controls named one by one. Indexes count from 0.
template <std::size_t N>
class PageControls final : public PagePart {
 public:
  PageControls(PageBase& page, std::string_view prefix, std::string_view suffix = {},
               std::initializer_list<std::string_view> clips = {})
      : PagePart(page) {
    for (std::size_t i = 0; i < N; ++i) {
      m_names[i] = page.KeepName(std::string(prefix) + std::to_string(i + 1) + std::string(suffix));
      AddNames(page, m_names[i], clips);
    }
  }
  PageControls(PageBase& page, std::span<const std::string_view, N> names,
               std::initializer_list<std::string_view> clips = {})
      : PagePart(page) {
    for (std::size_t i = 0; i < N; ++i) {
      m_names[i] = names[i];
      AddNames(page, m_names[i], clips);
    }
  }

  static constexpr std::size_t size() { return N; }
  platform::UiControl* operator[](std::size_t i) const { return m_controls[i]; }
  auto begin() const { return m_controls.begin(); }
  auto end() const { return m_controls.end(); }

 private:
  static void AddNames(PageBase& page, std::string_view name, std::initializer_list<std::string_view> clips) {
    page.AddName(name);
    for (std::string_view clip : clips) page.AddName(name, clip);
  }
  void Find(PageBase& page, platform::UiControl& root) override {
    for (std::size_t i = 0; i < N; ++i) m_controls[i] = page.FindIn(root, m_names[i]);
  }

  std::array<std::string_view, N> m_names{};
  std::array<platform::UiControl*, N> m_controls{};
};

// The non-template half of a list filled from a template row.
class PageRowsBase : public PagePart {
 public:
  platform::UiControl* List() const { return m_list; }

 protected:
  PageRowsBase(PageBase& page, std::string_view list, std::string_view row);
  // Empties the list for a new fill.
  bool BeginFill();
  // Adds a made row to the list; after the last, a scrolling list lays itself out again.
  void Append(platform::UiControl& row);
  void EndFill();

  std::string_view m_listName;
  std::string_view m_rowName;
  platform::UiControl* m_list = nullptr;
  platform::UiControl* m_template = nullptr;
};

// A list filled from its template row: row 0 is the layout's template, later rows are clones of
// it made when first needed and kept, so a fill reuses every row an earlier fill made. Each row
// comes with its K parts, found by name inside it (the template's once at EventInit).
template <std::size_t K>
class PageRows final : public PageRowsBase {
 public:
  struct Row {
    platform::UiControl* control = nullptr;
    std::array<platform::UiControl*, K> parts{};
    platform::UiControl* operator[](std::size_t i) const { return parts[i]; }
  };

  PageRows(PageBase& page, std::string_view list, std::string_view row, std::array<std::string_view, K> parts)
      : PageRowsBase(page, list, row), m_partNames(parts) {
    for (std::string_view part : m_partNames) page.AddName(part);
  }

  // Empties the list and adds `count` rows, each after `fill(row, index)`. Nothing happens when
  // the layout lacks the list or its template.
  template <class F>
  void Fill(std::size_t count, F&& fill) {
    if (!BeginFill()) return;
    for (std::size_t r = 0; r < count; ++r) {
      const Row* row = RowAt(r);
      if (!row) break;
      fill(*row, r);
      Append(*row->control);
    }
    EndFill();
  }
  // Rows made so far (the template counts).
  std::size_t Made() const { return m_rows.size(); }

 private:
  void Find(PageBase& page, platform::UiControl& root) override {
    m_list = page.FindIn(root, m_listName);
    m_template = page.FindIn(root, m_rowName);
    m_rows.clear();
    if (!m_template) return;
    Row row{m_template, {}};
    for (std::size_t i = 0; i < K; ++i) row.parts[i] = page.FindIn(*m_template, m_partNames[i]);
    m_rows.push_back(row);
  }
  const Row* RowAt(std::size_t r) {
    while (m_rows.size() <= r) {
      Row row{m_template->Clone(), {}};
      if (!row.control) return nullptr;
      // A clone holds what its template holds: a part the template lacked was logged at EventInit.
      for (std::size_t i = 0; i < K; ++i) row.parts[i] = row.control->Find(m_partNames[i]);
      m_rows.push_back(row);
    }
    return &m_rows[r];
  }

  std::array<std::string_view, K> m_partNames;
  std::vector<Row> m_rows;
};

}  // namespace tarvik
