#include "monitor/monitor_page.h"

#include <chrono>

#include "monitor/item_text.h"
#include "monitor/monitor_controls.h"
#include "monitor/monitor_template.h"
#include "monitor/monitor_tick.h"
#include "monitor/periodic_worker.h"
#include "monitor/tick_schedule.h"
#include "ui/item_slots.h"

namespace qelvo::monitor {
namespace {

constexpr std::u16string_view kStatusCaption = u"Status";

}  // namespace

struct CMonitor1Dlg::State {
  // What a task posted by the worker may reach; it dies with the page, so a task still
  // queued after that finds nothing to draw on.
  struct PostTarget {
    CMonitor1Dlg* page;
  };

  explicit State(CMonitor1Dlg& page)
      : target(std::make_shared<PostTarget>(PostTarget{&page})),
        worker([this, &page] { RunTickOnWorker(page); }, kTickPeriod) {}

  // What the worker hands the user-interface thread.
  struct TickResult {
    TickTexts texts;
    link::MonitorBuffer buffer{};
    std::chrono::system_clock::time_point wallTime;
    std::chrono::steady_clock::time_point startTime;
  };

  // Worker thread.
  void RunTickOnWorker(CMonitor1Dlg& page) {
    TickResult result;
    result.wallTime = std::chrono::system_clock::now();
    result.startTime = std::chrono::steady_clock::now();
    result.texts = tick.RunTickDeferringFaultTexts(page.context_.link, page.context_.tables);
    // Stopping cancels the exchanges, so this tick's "Failure!" would be a lie.
    if (worker.StopRequested())
      return;
    result.buffer = tick.buffer();
    page.context_.backend.Post(
        [weak = std::weak_ptr(target), result = std::move(result)]() mutable {
          if (auto alive = weak.lock())
            alive->page->state_->ShowTick(*alive->page, result);
        });
  }

  // User-interface thread, from here on.
  void ShowTick(CMonitor1Dlg& page, TickResult& result) {
    ui::Dialog* dialog = page.window();
    if (dialog == nullptr)
      return;
    TickTexts& texts = result.texts;
    // Only a tick that is shown moves the fault cursor: a dropped one passes over no name.
    PickFaultTexts(texts, page.context_.tables, faultCursor);
    answered = texts.answered;
    dialog->SetText(kStatusBoxId, texts.status);
    dialog->SetTextColor(kStatusBoxId, answered ? ui::kSuccessGreen : ui::kFailureRed);
    for (int i = 0; i < texts.itemCount; ++i)
      if (texts.items[i])
        dialog->SetText(ui::SlotEditId(i), *texts.items[i]);
    // Last: a follower may show a message box, and the next tick may be shown meanwhile. A
    // tick queued before the page was left and shown again belongs to no follower's run.
    if (page.context_.feed && result.startTime >= startedAt)
      page.context_.feed->Shown(
          {texts, result.buffer, result.wallTime, result.startTime - startedAt});
  }

  void PlaceLabels(ui::Dialog& dialog, const catalogue::DescriptionTables& tables) {
    // A reloaded table may use fewer slots or put the fault word elsewhere.
    for (int slot = 0; slot < kItemSlots; ++slot) {
      dialog.SetControlVisible(ui::SlotLabelId(slot), false);
      dialog.SetControlVisible(ui::SlotEditId(slot), false);
      dialog.SetText(ui::SlotEditId(slot), u"");
      dialog.SetTextColor(ui::SlotEditId(slot), std::nullopt);
    }
    faultEditId = 0;
    const int count = SlottedItemCount(tables);
    for (int i = 0; i < count; ++i) {
      const catalogue::MonitorItem& item = tables.monitor[i];
      dialog.SetText(ui::SlotLabelId(i), item.name);
      dialog.SetControlVisible(ui::SlotLabelId(i), true);
      dialog.SetControlVisible(ui::SlotEditId(i), true);
      dialog.SetAccessibleName(ui::SlotEditId(i), item.name);
      // Any item coded "h" marks its edit, the last one in table order.
      if (item.layout.code() == catalogue::DisplayCode::Hex)
        faultEditId = ui::SlotEditId(i);
    }
    dialog.SetText(kStatusLabelId, kStatusCaption);
    if (faultEditId != 0)
      dialog.SetTextColor(faultEditId, ui::kFailureRed);
    labelsPlaced = true;
  }

  void Start(const MonitorContext& context) {
    if (!worker.Running())
      startedAt = std::chrono::steady_clock::now();
    worker.Start();
    if (context.feed)
      context.feed->Started();
  }

  void Stop(const MonitorContext& context) {
    link::Link& link = context.link;
    worker.Stop(
        [&link] {
          if (link.port)
            link.port->Cancel();
        },
        [&link] {
          if (link.port)
            link.port->Resume();
        });
    if (context.feed)
      context.feed->Stopped();
  }

  std::shared_ptr<PostTarget> target;
  MonitorTick tick;              // the worker's while it runs
  std::uint8_t faultCursor = 0;  // the user-interface thread's
  PeriodicWorker worker;
  bool labelsPlaced = false;
  int faultEditId = 0;
  bool answered = false;                            // drawn as the status box's colour
  std::chrono::steady_clock::time_point startedAt;  // of the monitor's latest start
};

CMonitor1Dlg::CMonitor1Dlg(MonitorContext context)
    : context_(context), state_(std::make_unique<State>(*this)) {}

CMonitor1Dlg::~CMonitor1Dlg() {
  // Destroying a shown dialog delivers its hide, which stops the monitor while this page
  // is still whole.
  window_.reset();
  state_->Stop(context_);
}

void CMonitor1Dlg::CreateWindow(ui::Backend& backend, ui::Dialog& parent, ui::Rect place) {
  window_ = backend.CreateDialog(MonitorPageTemplate(), *this, &parent, place);
  window_->SetTextColor(kStatusBoxId, state_->answered ? ui::kSuccessGreen : ui::kFailureRed);
  window_->SetTextColor(ui::kTipsAreaId, ui::kTipsBlue);
}

void CMonitor1Dlg::TablesReloaded() {
  state_->labelsPlaced = false;
}

void CMonitor1Dlg::OnShown(bool shown) {
  if (!context_.imageValid) {
    // The flag cannot fall while the page is shown (Read is disabled then); should it
    // anyway, a hidden page must still never poll.
    if (!shown)
      state_->Stop(context_);
    return;
  }
  if (!state_->labelsPlaced && window_)
    state_->PlaceLabels(*window_, context_.tables);
  if (shown)
    state_->Start(context_);
  else
    state_->Stop(context_);
}

void CMonitor1Dlg::OnEditFocus(int id) {
  const std::optional<int> slot = ui::SlotOfEdit(id);
  if (!slot || id > kLastItemEditId || !window_)
    return;
  if (*slot < SlottedItemCount(context_.tables))
    window_->SetText(ui::kTipsAreaId, context_.tables.monitor[*slot].tips);
}

}  // namespace qelvo::monitor
