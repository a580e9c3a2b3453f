// The fixture of the sales-results form tests: the data-set fixture's host
// database (company 1 "ALFA", currencies 1 "REAL" and 2 "DOLAR", warehouse
// 1 "CENTRAL", ...) with what the panel's lookups and checks read besides:
//
//   companies     1 ALFA, 2 BETA (both permitted)
//   agents        1 ANA, 2 BETO
//   lines         seq 4 code 3 "LINHA TRES", seq 5 code 7 "LINHA SETE"
//                 (and the fixture's codes 11, 22, 33)
//   products      30 BALA and 31 PREGO (line 3), 32 SAL (line 7)
//   orders        900 agent 1 / customer 500: BALA; 901 agent 2 / customer
//                 600: SAL; 902 agent 1 / customer 600: PARAFUSO.  PREGO is
//                 in no order.
//   customers     500 head office "111" (entity MATRIZ SUL), 501 its branch
//                 (FILIAL NORTE), 600 head office "222" (MATRIZ NORTE)
//   categories    50 COMPLEMENTO is not active
//   currencies    3 PESO, without any quotation; the dollar is worth 5.00
//                 from 01/01/2024 and 5.50 from 12/01/2024
//   the server's day is 15/01/2024
//
// The form is created and shown with the shared lookup dialogs in place.
// Every dialog goes through the seam: messages are recorded with their
// kind and answered OK; a lookup or the preview runs the test's action
// while it is open (a dialog the test did not expect fails the test).
#pragma once

#include "tests/sales_results/SalesFixture.h"

#include "forms/TF_Preview.h"
#include "forms/TNumEdit.h"
#include "library/Biblioteca.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "platform/db/FormatSettings.h"
#include "platform/report/PrintDialogSeam.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/Memo.h"
#include "platform/ui/RadioGroup.h"
#include "sales_results/form/TF_RDemonstrativoResultadoVendaFaturamento.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace salestest {

// A dialog as the user saw it.
struct Shown {
    ui::DialogRequest::Kind kind;
    QString caption;
    QString text;
    ui::MsgDlgType type;
    ui::BoxIcon icon;
};

using Form = TF_RDemonstrativoResultadoVendaFaturamento;

class FormFixture : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        ui::Application::instance();
        db::FormatSettings::global().decimalSeparator = QLatin1Char(',');
        db::FormatSettings::global().thousandSeparator = QLatin1Char('.');
        insertPanelReference();
        ui::Application::instance().setExceptionHandler(
            [this](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
        ui::DialogSeam::setResponder([this](const ui::DialogRequest &r) { return answer(r); });
        F_PesquisaGlobal5 = ui::Form::create<TF_PesquisaGlobal5>();
        F_PesquisaGlobal5Report = ui::Form::create<TF_PesquisaGlobal5Report>();
        form.reset(ui::Form::create<Form>(nullptr, &dispatcher));
        designedHeight = form->height();
        designedPlaceholders = {form->txtFiltrarMoeda->text(), form->txtConverterPara->text(),
                                form->lblLinha->text(), form->lblRegiaoVendas->text()};
        form->show();
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
    }

    void TearDown() override
    {
        form.reset();
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        delete F_PesquisaGlobal5Report;
        F_PesquisaGlobal5Report = nullptr;
        report::PrintDialogSeam::setHandler({});
        ui::DialogSeam::clearResponder();
        ui::Application::instance().clearExceptionHandler();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        SalesFixture::TearDown();
    }

    static void exec(const QString &sql)
    {
        db::Query q;
        q.setSqlText(sql);
        q.execSQL();
    }

    static void insertPanelReference()
    {
        // The server's clock runs on 15/01/2024 (at the current time of day).
        const int shift = static_cast<int>(QDate::currentDate().daysTo(QDate(2024, 1, 15)));
        insert("host_config", {{"nome", T("SYSDATE_SHIFT_DAYS")}, {"valor", T(QString::number(shift))}});
        exec(QStringLiteral("SELECT set_empresa(1)"));
        insert("empresa", {{"codigo_empresa", I(2)}, {"razao_social", T("BETA")}, {"uf", T("PR")}});
        insert("empresas_permitidas", {{"codigo_empresa", I(2)}});
        insert("representante", {{"codigo_representante", I(1)}, {"razao_social", T("ANA")}, {"uf", T("SC")}});
        insert("representante", {{"codigo_representante", I(2)}, {"razao_social", T("BETO")}, {"uf", T("PR")}});
        insert("linha", {{"sequencial_linha", I(4)}, {"codigo_linha", I(3)}, {"descricao", T("LINHA TRES")}});
        insert("linha", {{"sequencial_linha", I(5)}, {"codigo_linha", I(7)}, {"descricao", T("LINHA SETE")}});
        insert("produto", {{"sequencial_produto", I(300)}, {"codigo_produto", I(30)}, {"descricao", T("BALA")},
                           {"sequencial_linha", I(4)}, {"codigo_unidade_medida", T("UN")}});
        insert("produto", {{"sequencial_produto", I(310)}, {"codigo_produto", I(31)}, {"descricao", T("PREGO")},
                           {"sequencial_linha", I(4)}, {"codigo_unidade_medida", T("UN")}});
        insert("produto", {{"sequencial_produto", I(320)}, {"codigo_produto", I(32)}, {"descricao", T("SAL")},
                           {"sequencial_linha", I(5)}, {"codigo_unidade_medida", T("KG")}});
        const auto pedido = [](int64_t numero, int64_t agente, int64_t cliente, int64_t produto) {
            insert("pedido", {{"sequencial_pedido", I(numero)}, {"data_faturamento", D("2024-01-10 00:00:00")},
                              {"codigo_empresa", I(1)}, {"sequencial_romaneio", I(numero - 800)},
                              {"codigo_representante", I(agente)}, {"codigo_cliente", I(cliente)}});
            insert("item_pedido", {{"sequencial_pedido", I(numero)}, {"sequencial_produto", I(produto)}});
        };
        pedido(900, 1, 500, 300);
        pedido(901, 2, 600, 320);
        pedido(902, 1, 600, 100);
        insert("entidade", {{"id_entidade", I(1)}, {"nome", T("MATRIZ SUL")}});
        insert("entidade", {{"id_entidade", I(2)}, {"nome", T("FILIAL NORTE")}});
        insert("entidade", {{"id_entidade", I(3)}, {"nome", T("MATRIZ NORTE")}});
        exec(QStringLiteral("UPDATE cliente SET cgc = '111', id_entidade = 1 WHERE codigo_cliente = 500"));
        exec(QStringLiteral("UPDATE cliente SET cgc = '222', id_entidade = 3 WHERE codigo_cliente = 600"));
        insert("cliente", {{"codigo_cliente", I(501)}, {"razao_social", T("FILIAL NORTE LTDA")},
                           {"nome_fantazia", T("FILIAL")}, {"cgc", T("112")}, {"cgc_matriz", T("111")},
                           {"id_entidade", I(2)}});
        exec(QStringLiteral("UPDATE categoria_pedido SET ativa = 0 WHERE sequencial_categoria_pedido = 50"));
        insert("indice", {{"codigo_indice", I(3)}, {"cifra", T("$")}, {"descricao", T("PESO")}});
        insert("cotacao", {{"codigo_indice", I(2)}, {"data", D("2024-01-12 00:00:00")}, {"valor", N(5.5)}});
    }

    // A sale of 10 units for 100 on 10/01/2024, and one of 5 for 60 on the
    // 11th, both of company 1 in the national currency.
    static void vendas()
    {
        item({{"numero_nota_fiscal", I(1001)}, {"sequencial_nota_saida", I(1)}, {"quantidade_unitaria", N(10)},
              {"valor_produto_item", N(100)}});
        item({{"numero_nota_fiscal", I(1002)}, {"sequencial_nota_saida", I(2)},
              {"data_faturamento", D("2024-01-11 09:00:00")}, {"quantidade_unitaria", N(5)},
              {"valor_produto_item", N(60)}});
    }
    // A return on 12/01/2024, a day without sales.
    static void devolucao()
    {
        item({{"numero_nota_fiscal", I(2001)}, {"operacao_categoria", T("D")}, {"descricao_categoria", T("DEVOLUCAO")},
              {"data_faturamento", D("2024-01-12 08:00:00")}, {"codigo_motivo_devolucao_venda", I(1)},
              {"quantidade_devolvida", N(2)}, {"valor_produto_item", N(20)}});
    }

    // --- driving the form as a user does -------------------------------

    // Puts the focus in the field as a Tab would, replaces what it holds
    // with the keys ('\n' is Enter) and leaves it with Tab.
    void fill(QWidget *field, const QString &keys)
    {
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->hasFocus()) << field->objectName().toStdString();
        // Select everything and delete it, as a user replaces a value.
        if (qobject_cast<ui::Memo *>(field)) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::keyClick(field, Qt::Key_Home);
            QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
        }
        QTest::keyClick(field, Qt::Key_Delete);
        for (QChar c : keys) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(field, Qt::Key_Return);
            else
                QTest::keyClick(field, c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Types a date "ddmmyyyy" over the date edit's mask and leaves it.
    void fillDate(ui::DateEdit *edit, const QString &digits) { fill(edit, digits); }
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void f3(QWidget *field)
    {
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_F3);
    }

    // The lookup open now, its codes (first column) as the grid shows them.
    static QStringList gridColumn(const LookupForm *lookup, int column)
    {
        const QAbstractItemModel *model = lookup->DBGrid1->view()->model();
        QStringList values;
        for (int r = 0; r < model->rowCount(); ++r)
            values << model->data(model->index(r, column)).toString();
        return values;
    }
    // Confirms the row whose first column reads `code`; ends the test if
    // there is none.
    static void choose(LookupForm *lookup, const QString &code)
    {
        const QStringList codes = gridColumn(lookup, 0);
        const auto row = codes.indexOf(code);
        ASSERT_GE(row, 0) << code.toStdString() << " not in " << codes.join(',').toStdString();
        lookup->setCurrentRow(static_cast<int>(row));
        QTest::mouseClick(lookup->B_OK, Qt::LeftButton);
    }

    // The text of a page of the preview open now.
    static QString pageText(TF_Preview *preview, int page = 1)
    {
        QStringList texts;
        for (const report::DrawItem &item : preview->ppViewer1->pages().page(page).items)
            if (item.kind == report::DrawItem::Kind::Text)
                texts << item.text;
        return texts.join(QLatin1Char('\n'));
    }
    static QString pdfText(const QString &path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            throw std::runtime_error("pdftotext failed on " + path.toStdString());
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Printing answers the print dialog with printing to that file.
    void printTo(const QString &path)
    {
        report::PrintDialogSeam::setHandler([this, path](QPrinter &printer, int, QWidget *) {
            ++printDialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
    }

    QStringList texts() const
    {
        QStringList t;
        for (const Shown &s : shown)
            t << s.text;
        return t;
    }

    ui::LangDispatcher dispatcher;
    std::unique_ptr<Form> form;
    int designedHeight = 0;
    QStringList designedPlaceholders;
    std::vector<Shown> shown;
    QStringList errors;
    int printDialogs = 0;
    // What the user does while a lookup or the preview is open; the
    // dialog is cancelled (or closed) afterwards if still open.
    std::function<void(LookupForm *)> onLookup;
    std::function<void(TF_Preview *)> onPreview;
    int lookups = 0;
    int previews = 0;

private:
    int answer(const ui::DialogRequest &r)
    {
        if (r.kind != ui::DialogRequest::Kind::Form) {
            shown.push_back({r.kind, r.caption, r.text, r.type, r.icon});
            return ui::mrOk;
        }
        QApplication::processEvents();
        if (auto *preview = qobject_cast<TF_Preview *>(r.form.data())) {
            ++previews;
            if (onPreview)
                onPreview(preview);
            else
                ADD_FAILURE() << "a preview nobody expected";
            return ui::mrCancel;
        }
        if (auto *lookup = qobject_cast<LookupForm *>(r.form.data())) {
            ++lookups;
            // A search that found one row has confirmed it as it opened.
            if (!lookup->isVisible())
                return lookup->result();
            if (onLookup)
                onLookup(lookup);
            else
                ADD_FAILURE() << "a lookup nobody expected";
            return ui::mrCancel;
        }
        ADD_FAILURE() << "an unexpected window: " << r.caption.toStdString();
        return ui::mrCancel;
    }
};

}  // namespace salestest
